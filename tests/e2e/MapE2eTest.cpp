/*
 * Plays the "Kota" scene headless and checks what the map shows: the round minimap, how often it
 * redraws, the pins of an accepted order and the full map with its legend. Each test builds its
 * own Street, which loads the scene in its constructor, and then drives it by pressing named
 * buttons or calling the order manager. Pressing runs no frames, so a test calls Run wherever an
 * effect needs time to appear. Expected pixel positions come from canvas units times 720/1080, the
 * canvas's scale in this window.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameLayers.h"
#include "map/MinimapRefresh.h"
#include "map/OpenMapFull.h"
#include "map/PetaManager.h"
#include "map/PinLokasi.h"
#include "orders/AnimasiHP.h"
#include "orders/Kiv_OrderManager.h"
#include "platform/app/CommandLine.h"
#include "platform/app/PlatformServices.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"
#include "tests/support/Play.h"
#include "tests/support/TempDir.h"

namespace narik {
namespace {

constexpr float kFrame = 1.f / 60.f;

// The street as a player starts it, headless, in a 1280x720 window.
struct Street {
    // Declared before the engine so that it is destroyed after it and the directory outlasts
    // everything that uses it.
    test::TempDir dir{"narik-map"};
    Engine engine{3};

    Street() {
        engine.services().Provide<KeyValueStore>(KeyValueStore::Open(dir.Path()));
        AppOptions options;
        options.headless = true;
        options.dataDir = dir.Path().string();
        InstallPlatformServices(engine, options);
        test::UseScreenSize(engine, 1280, 720);
        RegisterGameScenes(engine);
        // This is an EXPECT because gtest's ASSERT macros cannot be used in a constructor; a
        // failed load is recorded and the test body still runs.
        EXPECT_TRUE(engine.LoadScene("Kota"));
        Run(0.5f);
    }
    void Run(float seconds) {
        // The small slack absorbs rounding in the running sum, so 0.5 s gives 30 frames and not
        // 31.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) engine.Frame(kFrame);
    }
    // Tells the map's camera from the others by its drawing into a texture; null when none does.
    Camera* MapCamera() {
        for (Camera* c : engine.FindObjectsOfType<Camera>(true))
            if (c->targetTexture) return c;
        return nullptr;
    }
    GameObject& Named(const char* name) {
        GameObject* o = engine.Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    void Press(const char* name) { Named(name).GetComponent<Button>()->onClick.Invoke(); }
};

TEST(StreetMap, the_round_minimap_shows_the_map_camera_at_its_corner_and_the_camera_draws_only_the_map) {
    Street street;
    Camera* cam = street.MapCamera();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->cullingMask, layers::Bit(layers::kMiniMap));
    EXPECT_EQ(cam->targetTexture->width(), 512);
    EXPECT_EQ(cam->targetTexture->height(), 288);
    GameObject& minimap = street.Named("Minimap");
    const UiRect r = minimap.GetComponent<RectTransform>()->screenRect();
    const float k = 720.f / 1080.f * 1.f;  // the canvas's scale at 16:9
    // With k at 2/3 the 32-unit margin is 21.3 pixels, which puts the right edge near 1258.7, and
    // the 260-unit width comes to 173.3.
    EXPECT_NEAR(r.xMax(), 1280.f - 32.f * k, 2.f);
    EXPECT_NEAR(r.yMax(), 720.f - 32.f * k, 2.f);
    EXPECT_NEAR(r.width, 260.f * k, 2.f);
    const Image* picture = street.Named("MinimapGambar").GetComponent<Image>();
    EXPECT_EQ(picture->sprite.texture.id, cam->targetTexture->id());
    // The picture is 512 by 288, so a square cut from its full height takes 288 / 512 = 0.5625 of
    // its width. A wider cut would look squeezed in the round frame.
    EXPECT_NEAR(picture->sprite.uv.width, 288.f / 512.f, 1e-3f) << "the middle square of the picture";
    EXPECT_GE(picture->cornerRadius * 2.f, picture->GetComponent<RectTransform>()->rect().width - 1.f)
        << "round";
}

TEST(StreetMap, the_minimap_redraws_a_few_times_a_second_and_the_open_map_every_frame) {
    Street street;
    auto* refresh = street.engine.FindObjectOfType<MinimapRefresh>();
    ASSERT_NE(refresh, nullptr);
    const int before = refresh->draws();
    street.Run(2.f);
    const int closed = refresh->draws() - before;
    EXPECT_GE(closed, 3);
    // Two seconds at 15 draws a second make 30, and one more allows for a draw at the edge of the
    // interval.
    EXPECT_LE(closed, 31) << "at most 15 a second even while the view moves, not 60";
    street.Press("TombolPeta");
    const int opened = refresh->draws();
    street.Run(1.f);
    // One second is 60 frames; the bound leaves room for a single frame without a draw.
    EXPECT_GE(refresh->draws() - opened, 59);
}

TEST(StreetMap, an_accepted_order_puts_a_pin_on_the_customer_on_screen_and_on_the_map) {
    Street street;
    auto* orders = street.engine.FindObjectOfType<Kiv_OrderManager>();
    auto* pins = street.engine.FindObjectOfType<PinLokasi>();
    ASSERT_TRUE(orders && pins);
    GameObject& pin = pins->pin->gameObject();
    EXPECT_EQ(pin.name, "PinTujuan");
    EXPECT_FALSE(pin.activeSelf());
    orders->TombolStatusAplikasi();
    orders->DapatOrderan();
    street.Run(0.5f);
    EXPECT_FALSE(pin.activeSelf()) << "not before the order is accepted";
    street.Press("TombolTerima");
    street.Run(0.5f);
    ASSERT_TRUE(pin.activeSelf());
    ASSERT_NE(orders->customer, nullptr);
    const Vec3 customer = orders->customer->transform().position();
    Vec3 gap = customer - pins->player->position();
    // The distance shown is measured along the ground: a gap of (30, 4, 40) counts as 50 m, not
    // 50.2.
    gap.y = 0.f;
    EXPECT_EQ(pins->distanceText->text, PinLokasi::DistanceText(gap.Length()));
    // Where the customer stands on the screen (if it is in view), the pin's tip stands too.
    const Vec3 p = pins->mainCamera->WorldToScreenPoint(customer + Vec3{0.f, pins->targetHeight, 0.f});
    const UiRect tip = pin.GetComponent<RectTransform>()->screenRect();
    const float k = 720.f / 1080.f;  // the canvas's scale at 16:9
    const bool underColumn = p.x < 560.f * k && p.y > 720.f - 510.f * k;
    // The pin's tip is compared only when the customer is in front of the camera (positive z) and
    // well inside the screen, because elsewhere the pin need not stand on the customer. The bounds
    // on tip.x and tip.xMax() further down hold in either case.
    const bool inView = p.z > 0.f && p.x > 200.f && p.x < 900.f && p.y > 40.f && p.y < 560.f && !underColumn;
    if (inView) {
        EXPECT_NEAR(tip.center().x, p.x, 2.f);
        EXPECT_NEAR(tip.y, p.y, 2.f);
    }
    EXPECT_GE(tip.x, -1.f);
    EXPECT_LE(tip.xMax(), 1281.f);
    GameObject* mapPin = nullptr;
    for (Transform* child : orders->customer->transform().children())
        if (child->gameObject().name == "PinPeta") mapPin = &child->gameObject();
    ASSERT_NE(mapPin, nullptr);
    EXPECT_TRUE(mapPin->activeInHierarchy());
    // The map camera's mask holds this layer alone, so a pin on any other layer would not show on
    // the map.
    EXPECT_EQ(mapPin->layer, layers::kMiniMap);

    // With the phone out, the pin keeps to its left rather than hide under it.
    street.engine.FindObjectOfType<AnimasiHP>()->TombolBukaHP();
    street.Run(1.f);
    const UiRect phone = pins->keepLeftOf->screenRect();
    // A phone still off to the right would let the next check pass without the pin having moved.
    ASSERT_LT(phone.x, 1200.f) << "the phone is out";
    EXPECT_LE(pin.GetComponent<RectTransform>()->screenRect().xMax(), phone.x);

    orders->BatalkanOrderan();
    street.Run(0.2f);
    EXPECT_FALSE(pin.activeSelf()) << "gone with the order";
}

TEST(StreetMap, the_map_button_opens_the_full_map_with_a_legend_of_every_place_kind_and_locked_slots) {
    Street street;
    street.Press("TombolPeta");
    street.Run(0.1f);
    auto* map = street.engine.FindObjectOfType<OpenMapFull>();
    ASSERT_TRUE(map && map->bukaMap);
    EXPECT_TRUE(street.Named("PetaPenuh").activeInHierarchy());
    auto* legend = street.engine.FindObjectOfType<PetaManager>();
    std::vector<std::string> captions;
    // An entry already marked for destruction can still hang under the container; counting it
    // would add stale captions to the list.
    for (Transform* child : legend->containerButton->transform().children())
        if (!child->gameObject().destroyPending())
            captions.push_back(child->gameObject().GetComponentInChildren<Text>()->text);
    const std::vector<std::string> expected = {"Motor",   "Rumah", "Pom Bensin", "Ibu Kos", "Warteg",
                                               "Bengkel", "Bank",  "Terkunci",   "Terkunci"};
    EXPECT_EQ(captions, expected);
    street.Press("TombolPerbesar");
    // No frame has run since the press, so the click itself must set the size.
    EXPECT_FLOAT_EQ(map->minimapCam->orthographicSize, 220.f);
    street.Press("TombolTutupPeta");
    street.Run(0.1f);
    EXPECT_FALSE(map->bukaMap);
    // Closing also has to undo the zoom set above.
    EXPECT_FLOAT_EQ(map->minimapCam->orthographicSize, map->DefaultSize());
}

}  // namespace
}  // namespace narik
