#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/StoreKeys.h"
#include "platform/app/CommandLine.h"
#include "platform/app/PlatformServices.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/FreeLookCamera.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"
#include "tests/support/Play.h"
#include "tests/support/TempDir.h"

namespace narik {
namespace {

constexpr float kFrame = 1.f / 60.f;
// The room's inside: 4.6 m wide (x), 5.4 m deep (z), 2.9 m high, centred on the origin.
constexpr float kHalfWidth = 2.3f, kHalfDepth = 2.7f, kCeiling = 2.9f;

// The room as the door or the command line opens it, headless in a 1280x720 window, with a wallet
// that has been played with.
struct Room {
    test::TempDir dir{"narik-room-hud"};
    Engine engine{5};
    Input* input = nullptr;

    explicit Room(int money) {
        KeyValueStore& store = engine.services().Provide<KeyValueStore>(KeyValueStore::Open(dir.Path()));
        store.SetInt(keys::kSaldo, money);
        store.SetInt(keys::kTambahSaldo, 1);
        AppOptions options;
        options.headless = true;
        options.dataDir = dir.Path().string();
        InstallPlatformServices(engine, options);
        input = test::UseScreenSize(engine, 1280, 720);
        RegisterGameScenes(engine);
        EXPECT_TRUE(engine.LoadScene("Rumah"));
        test::RunSeconds(engine, 0.5f, kFrame);
    }
    GameObject& Named(const char* name) {
        GameObject* o = engine.Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    UiRect RectOf(const char* name) { return Named(name).GetComponent<RectTransform>()->screenRect(); }
};

bool Overlap(const UiRect& a, const UiRect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

TEST(RoomHud, the_room_shows_the_money_and_its_pause_button_pauses_and_resumes) {
    Room room(73500);
    std::string shown;
    for (const Text* t : room.Named("HudSaldo").GetComponentsInChildren<Text>())
        if (t->text.rfind("Saldo", 0) == 0) shown = t->text;
    EXPECT_EQ(shown, "Saldo: Rp.73.500");
    EXPECT_FALSE(Overlap(room.RectOf("HudSaldo"), room.RectOf("StaminaUI")))
        << "the stamina row under the card";

    test::TapAt(room.engine, room.RectOf("TombolPause").center(), kFrame);
    EXPECT_FLOAT_EQ(room.engine.time().timeScale, 0.f);
    EXPECT_TRUE(room.Named("PanelPause").activeInHierarchy());
    test::RunSeconds(room.engine, 0.5f, kFrame);
    test::TapAt(room.engine, room.RectOf("Lanjutkan").center(), kFrame);
    EXPECT_FLOAT_EQ(room.engine.time().timeScale, 1.f);
}

// Walking about the little room, to every wall and back into the corners by the door, the camera
// stays inside it: never in a wall, the ceiling or the floor.
TEST(RoomHud, walking_into_every_wall_the_camera_stays_inside_the_room) {
    Room room(10000);
    Camera* camera = Camera::main(room.engine);
    ASSERT_NE(camera, nullptr);
    const float radius = camera->GetComponent<FreeLookCamera>()->cameraRadius;
    struct Walk {
        const char* where;
        float right, forward;  // the stick
    };
    const Walk walks[] = {{"back toward the door", 0.f, -1.f}, {"left", -1.f, 0.f},
                          {"ahead to the window", 0.f, 1.f},   {"right", 1.f, 0.f},
                          {"back again", 0.f, -1.f},           {"into the corner", -1.f, -1.f}};
    for (const Walk& w : walks) {
        SCOPED_TRACE(w.where);
        room.input->InjectAxis("Horizontal", w.right);
        room.input->InjectAxis("Vertical", w.forward);
        float worst = 1e9f;
        for (float t = 0; t < 4.f; t += kFrame) {
            room.engine.Frame(kFrame);
            const Vec3 p = camera->transform().position();
            const float inside =
                std::min({kHalfWidth - std::abs(p.x), kHalfDepth - std::abs(p.z), kCeiling - p.y, p.y});
            worst = std::min(worst, inside);
        }
        // The camera is a ball of `radius`: its middle keeps at least that much of it inside.
        EXPECT_GE(worst, radius - 0.05f) << "the camera went into a wall";
    }
    room.input->InjectAxis("Horizontal", std::nullopt);
    room.input->InjectAxis("Vertical", std::nullopt);
}

}  // namespace
}  // namespace narik
