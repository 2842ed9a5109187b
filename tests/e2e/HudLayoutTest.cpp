/*
 * Plays the "Kota" scene headless at four window sizes and checks the layout of the controls a
 * finger could press. Each size gets a new engine and data directory, and the scene is driven to
 * three moments, with ExpectNoneCovered called at each. That helper takes a snapshot from
 * PressableControls, then tests each control against the screen's edges and against the others,
 * excusing nested ones. The moments build on each other: the offer made in the first is accepted
 * in the third.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "motorcycle/NaikMotor.h"
#include "orders/AnimasiHP.h"
#include "orders/Kiv_OrderManager.h"
#include "platform/app/CommandLine.h"
#include "platform/app/PlatformServices.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Screen.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "scenes/GameScenes.h"
#include "tests/support/TempDir.h"

namespace narik {
namespace {

constexpr float kFrame = 1.f / 60.f;

struct Shape {
    int width, height;
};

// Every control a finger can press now: switched on, drawn at a size, and on the screen.
struct Shown {
    std::string name;
    UiRect rect;
    // Points into the live scene without owning anything; it serves only to tell nested controls
    // from separate ones.
    const Transform* transform;
};

std::vector<Shown> PressableControls(Engine& engine) {
    std::vector<Shown> out;
    for (Selectable* s : engine.FindObjectsOfType<Selectable>()) {
        if (!s->gameObject().activeInHierarchy() || !s->enabled() || !s->interactable) continue;
        auto* rt = s->GetComponent<RectTransform>();
        if (!rt) continue;
        const UiRect r = rt->screenRect();
        if (r.width < 2.f || r.height < 2.f) continue;  // folded away by its panel's tween
        out.push_back({s->gameObject().name, r, &s->transform()});
    }
    return out;
}

// Walks up from b's parent to the root, so a transform does not count as its own ancestor.
bool IsAncestor(const Transform* a, const Transform* b) {
    for (const Transform* t = b->parent(); t; t = t->parent())
        if (t == a) return true;
    return false;
}

// Rectangles must share more than half a pixel on both axes to count, so controls that merely
// touch pass despite rounding. With a ending at x = 200, a b starting at 199.6 is clear of it
// (199.6 is not below 199.5), while one starting at 199 overlaps if the y ranges do too.
bool Overlap(const UiRect& a, const UiRect& b) {
    return a.x < b.xMax() - 0.5f && b.x < a.xMax() - 0.5f && a.y < b.yMax() - 0.5f && b.y < a.yMax() - 0.5f;
}

void ExpectNoneCovered(Engine& engine, const Shape& shape, const std::string& moment) {
    const std::vector<Shown> controls = PressableControls(engine);
    // With almost no controls on the screen the checks below would pass without proving anything.
    // A failed assert leaves only this helper; the calling test goes on.
    ASSERT_GT(controls.size(), 4u) << moment;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Shown& a = controls[i];
        EXPECT_GE(a.rect.x, -0.5f) << a.name << " off the screen's left, " << moment;
        EXPECT_GE(a.rect.y, -0.5f) << a.name << " off the screen's edge, " << moment;
        EXPECT_LE(a.rect.xMax(), shape.width + 0.5f) << a.name << " off the screen's right, " << moment;
        EXPECT_LE(a.rect.yMax(), shape.height + 0.5f) << a.name << " off the screen's edge, " << moment;
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const Shown& b = controls[j];
            // A control nested in another lies over it by design. Both directions are tried
            // because the list's order says nothing about the hierarchy.
            if (IsAncestor(a.transform, b.transform) || IsAncestor(b.transform, a.transform)) continue;
            EXPECT_FALSE(Overlap(a.rect, b.rect)) << a.name << " and " << b.name << " cover each other at "
                                                  << shape.width << "x" << shape.height << ", " << moment;
        }
    }
}

// The street's screen at window shapes from 4:3 to 21:9: on foot beside the scooter with the phone
// open on a new order, then riding with the order accepted. No control may sit on another.
TEST(HudLayout, no_control_covers_another_from_4_to_3_to_21_to_9) {
    for (const Shape shape : {Shape{1024, 768}, Shape{1280, 720}, Shape{2400, 1080}, Shape{2560, 1080}}) {
        test::TempDir dir("narik-hud-layout");
        Engine engine(1);
        engine.services().Provide<KeyValueStore>(KeyValueStore::Open(dir.Path()));
        AppOptions options;
        options.headless = true;
        options.dataDir = dir.Path().string();
        InstallPlatformServices(engine, options);
        Screen* screen = engine.service<Screen>();
        if (!screen) screen = &engine.services().Provide<Screen>(std::make_unique<Screen>());
        screen->width = shape.width;
        screen->height = shape.height;
        // Input is told the size separately from Screen, so both must get the same numbers before
        // the scene loads.
        if (Input* input = engine.service<Input>()) input->SetScreenSize(shape.width, shape.height);
        RegisterGameScenes(engine);
        ASSERT_TRUE(engine.LoadScene("Kota"));
        auto run = [&](float seconds) {
            for (float t = 0; t < seconds; t += kFrame) engine.Frame(kFrame);
        };
        run(0.5f);
        Kiv_OrderManager* orders = engine.FindObjectOfType<Kiv_OrderManager>();
        NaikMotor* naik = engine.FindObjectOfType<NaikMotor>();
        AnimasiHP* phone = engine.FindObjectOfType<AnimasiHP>();
        ASSERT_TRUE(orders && naik && phone);

        // On foot in reach of the scooter, the phone open on the app, an order offered.
        const std::vector<GameObject*> motors = engine.FindGameObjectsWithTag("Motor");
        ASSERT_FALSE(motors.empty());
        naik->transform().SetPosition(motors.front()->transform().TransformPoint({0.9f, 0.f, -0.3f}));
        run(0.3f);
        phone->TombolBukaHP();
        run(1.f);
        phone->OpenOjolApp();
        orders->TombolStatusAplikasi();
        // Makes the offer directly instead of waiting for a random check. It has to last until
        // TombolTerima is pressed, 1 + 0.3 + 0.5 = 1.8 s of game time later; much longer runs in
        // between would let it lapse.
        orders->DapatOrderan();
        run(1.f);
        ASSERT_TRUE(naik->enterButton->activeInHierarchy());
        ExpectNoneCovered(engine, shape, "on foot, an order offered");

        // On foot at the bank with the scooter parked at its door: its button and "Naik" both up.
        const std::vector<GameObject*> banks = engine.FindGameObjectsWithTag("Bank");
        ASSERT_FALSE(banks.empty());
        const Vec3 bank = banks.front()->transform().position();
        if (auto* body = motors.front()->GetComponentInParent<Rigidbody>())
            body->SetPosition({bank.x, 0.3f, bank.z}, true);
        // Gives the scooter's transform frames to follow its body, since the next line places the
        // player by that transform.
        run(0.3f);
        naik->transform().SetPosition(motors.front()->transform().TransformPoint({0.9f, 0.f, -0.3f}));
        run(0.5f);
        ASSERT_TRUE(naik->enterButton->activeInHierarchy());
        ASSERT_NE(engine.Find("ButtonBank"), nullptr);
        ExpectNoneCovered(engine, shape, "on foot at the bank beside the scooter");

        // Riding, the order accepted, the phone still open.
        naik->NaikButton();
        GameObject* terima = engine.Find("TombolTerima");
        ASSERT_NE(terima, nullptr);
        terima->GetComponent<Button>()->onClick.Invoke();
        run(1.f);
        // Had mounting failed, the check below would only judge the on-foot controls again.
        ASSERT_TRUE(naik->d_IsNaikMotor);
        ExpectNoneCovered(engine, shape, "riding, the order accepted");
    }
}

}  // namespace
}  // namespace narik
