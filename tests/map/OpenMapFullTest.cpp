/*
 * Drives the full-screen map through its open, pan, zoom and close calls and checks what it leaves
 * on the map camera, the rider's arrow and the map texture. Each test builds its own rig, whose
 * constructor wires the scene and runs one frame, so checks start from a closed minimap of size
 * 60. Button-like calls are checked at once, while panning, the arrow's pose and the compass
 * needle are read after a further frame. The expected numbers follow from the rig's fixed poses,
 * so moving an object there changes them too.
 */
#include <gtest/gtest.h>

#include <memory>

#include "map/NorthDirectionMap.h"
#include "map/OpenMapFull.h"
#include "orders/PathGPS.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "player/TouchField.h"

namespace narik {
namespace {

constexpr float kFrame = 1.f / 60.f;

// A map camera over the middle of the city, a main camera turned 30 degrees, the rider with its
// arrow, the route guidance and a touch area whose drag the test sets by hand (its object is off,
// so nothing overwrites it).
struct MapRig {
    Engine engine{1};
    // These pointers do not own anything: the engine made the objects behind them, so they are
    // good only as long as the rig's engine lives.
    Camera* mapCam = nullptr;
    Camera* mainCam = nullptr;
    Transform* player = nullptr;
    Transform* marker = nullptr;
    TouchField* touch = nullptr;
    PathGPS* gps = nullptr;
    OpenMapFull* map = nullptr;
    GameObject* panel = nullptr;
    RenderTexturePtr texture = std::make_shared<RenderTexture>(1, 1);

    explicit MapRig(Screen screen = {}) {
        engine.services().Provide<Screen>(std::make_unique<Screen>(screen));
        GameObject& main = engine.CreateObject("Main Camera");
        main.tag = "MainCamera";
        main.transform().SetRotation(Quat::Euler(10.f, 30.f, 0.f));
        mainCam = &main.AddComponent<Camera>();
        GameObject& cam = engine.CreateObject("MiniMapCamera");
        cam.transform().SetPositionAndRotation({700.f, 150.f, -600.f}, Quat::Euler(90.f, 75.f, 0.f));
        mapCam = &cam.AddComponent<Camera>();
        mapCam->orthographic = true;
        mapCam->orthographicSize = 60.f;
        mapCam->targetTexture = texture;
        GameObject& rider = engine.CreateObject("Player");
        rider.transform().SetPositionAndRotation({710.f, 0.f, -590.f}, Quat::Euler(0.f, 45.f, 0.f));
        player = &rider.transform();
        // The mount pitches the arrow's local z axis straight down, so a local offset of 10 under
        // a mount 50 up puts the closed arrow at height 40.
        GameObject& mount = engine.CreateObject("Mount", player);
        mount.transform().SetLocalPosition({0.f, 50.f, 0.f});
        mount.transform().SetLocalRotation(Quat::Euler(90.f, 0.f, 0.f));
        GameObject& arrow = engine.CreateObject("Arrow", &mount.transform());
        arrow.transform().SetLocalPosition(OpenMapFull::kMarkerLocalPosition);
        arrow.transform().SetLocalScale(Vec3::One() * OpenMapFull::kMarkerScale);
        marker = &arrow.transform();
        GameObject& field = engine.CreateObject("TouchArea");
        field.SetActive(false);
        touch = &field.AddComponent<TouchField>();
        gps = &engine.CreateObject("GPS").AddComponent<PathGPS>();
        panel = &engine.CreateObject("PetaPenuh");
        panel->SetActive(false);
        // The holder stays inactive until its fields are filled, so that map code run on
        // activation finds its camera, texture and arrow in place.
        GameObject& holder = engine.CreateObject("Peta");
        holder.SetActive(false);
        map = &holder.AddComponent<OpenMapFull>();
        map->minimapFullScreen = panel;
        map->minimapCam = mapCam;
        map->touchField = touch;
        map->gps = gps;
        map->uiPosPlayer = marker;
        map->posPlayer = player;
        map->mapTexture = texture;
        holder.SetActive(true);
        Frame();
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    // One frame with the finger moved by `pixels`, then lifted.
    void Drag(Vec2 pixels) {
        touch->touchDist = pixels;
        Frame();
        // Cleared by hand because the inactive field will not do it; left set, the same drag would
        // pan again on the next frame.
        touch->touchDist = {};
    }
    Vec3 camPos() const { return mapCam->transform().position(); }
};

TEST(OpenMapFull, the_map_texture_is_four_tenths_of_the_screen_truncated) {
    // The rig's texture starts at 1 by 1, so these sizes can only come from the map resizing it
    // during setup.
    MapRig rig(Screen{1280, 720});
    EXPECT_EQ(rig.texture->width(), 512);
    EXPECT_EQ(rig.texture->height(), 288);
    MapRig odd(Screen{1001, 333});
    EXPECT_EQ(odd.texture->width(), 400);   // 400.4
    EXPECT_EQ(odd.texture->height(), 133);  // 133.2
}

TEST(OpenMapFull, opening_shows_the_area_around_the_player_north_up_at_240_and_a_pixel_pans_0_4) {
    MapRig rig;
    const Vec3 before = rig.camPos();
    rig.map->OpenMinimap();
    EXPECT_TRUE(rig.map->bukaMap);
    EXPECT_TRUE(rig.panel->activeSelf());
    EXPECT_FALSE(rig.gps->enabled());
    EXPECT_FLOAT_EQ(rig.mapCam->orthographicSize, 240.f);
    const Vec3 e = rig.mapCam->transform().eulerAngles();
    EXPECT_NEAR(e.x, 90.f, 1e-3f);
    // Looking straight down, yaw and roll turn about the same axis, so north is checked by the
    // camera's up vector instead of by an Euler yaw.
    EXPECT_NEAR(rig.mapCam->transform().up().z, 1.f, 1e-4f) << "north at the top of the view";
    EXPECT_FLOAT_EQ(rig.camPos().x, before.x);
    EXPECT_FLOAT_EQ(rig.camPos().z, before.z);

    // One frame without a drag brings the height from 150 to 50 first, so the differences measured
    // below come from the finger alone.
    rig.Frame();
    const Vec3 settled = rig.camPos();
    EXPECT_FLOAT_EQ(settled.y, 50.f);
    EXPECT_FLOAT_EQ(rig.map->geserSpeed, 0.4f);
    rig.Drag({1.f, 0.f});
    EXPECT_NEAR(rig.camPos().x, settled.x - 0.4f, 1e-3f) << "the map follows the finger";
    rig.Drag({0.f, 1.f});
    EXPECT_NEAR(rig.camPos().z, settled.z - 0.4f, 1e-3f);
    rig.Drag({0.f, 0.f});
    EXPECT_NEAR(rig.camPos().z, settled.z - 0.4f, 1e-3f) << "no drag, no movement";
}

TEST(OpenMapFull, panning_stops_at_the_bounds_which_widen_by_the_zoom_on_every_side) {
    // One drag, in pixels, at a given orthographic size, and the camera position it must end at.
    // The camera moves against the finger, so a positive drag ends at the lower bound of its axis.
    struct Case {
        float size;
        Vec2 drag;
        float x, z;
    };
    // Large enough for a single frame's pan to overshoot the bounds, leaving the clamp to decide
    // the result.
    constexpr float kFar = 1e6f;
    // At size 300 the camera may stand at x 175 to 1365 and z -1035 to -175. A smaller size widens
    // each side by the difference: 140 gives 160 more, so x runs from 175 - 160 = 15 to 1365 + 160
    // = 1525.
    const Case cases[] = {
        {300.f, {kFar, -kFar}, 175.f, -175.f},        {300.f, {-kFar, kFar}, 1365.f, -1035.f},
        {300.f, {kFar, kFar}, 175.f, -1035.f},        {300.f, {-kFar, -kFar}, 1365.f, -175.f},
        {140.f, {kFar, -kFar}, 15.f, -15.f},          {140.f, {-kFar, kFar}, 1525.f, -1195.f},
        {240.f, {kFar, kFar}, 175.f - 60.f, -1095.f},
    };
    for (const Case& c : cases) {
        MapRig rig;
        rig.map->OpenMinimap();
        // Set after opening, since opening puts the size at 240.
        rig.mapCam->orthographicSize = c.size;
        rig.Drag(c.drag);
        EXPECT_FLOAT_EQ(rig.camPos().x, c.x) << "size " << c.size;
        EXPECT_FLOAT_EQ(rig.camPos().z, c.z) << "size " << c.size;
    }
}

TEST(OpenMapFull, pinching_stays_within_140_to_300_and_only_while_open) {
    MapRig rig;
    auto& pinch = TouchField::OnPinchEvent(rig.engine);
    pinch.Invoke(100.f);
    EXPECT_FLOAT_EQ(rig.mapCam->orthographicSize, 60.f) << "closed: a pinch changes nothing";
    rig.map->OpenMinimap();
    pinch.Invoke(100.f);  // a hundred pixels of spread, or one wheel step up
    // A tenth of a unit per pixel of spread: 240 - 100 * 0.1 = 230.
    EXPECT_FLOAT_EQ(rig.mapCam->orthographicSize, 230.f);
    pinch.Invoke(1e5f);
    EXPECT_FLOAT_EQ(rig.mapCam->orthographicSize, 140.f);
    pinch.Invoke(-1e5f);
    EXPECT_FLOAT_EQ(rig.mapCam->orthographicSize, 300.f);
    rig.map->CloseMinimap();
    // Were this pinch still heard, the size would leave the 60 that closing has just restored.
    pinch.Invoke(1e5f);
    EXPECT_FLOAT_EQ(rig.mapCam->orthographicSize, 60.f);
}

TEST(OpenMapFull, the_zoom_buttons_reach_60_and_300_open_or_closed) {
    MapRig rig;
    // False zooms out and true zooms in, 20 units a press: 60 + 20 = 80 here, and 240 - 20 = 220
    // once open.
    rig.map->ZoomInMinimap(false);
    EXPECT_FLOAT_EQ(rig.mapCam->orthographicSize, 80.f) << "closed too";
    rig.map->OpenMinimap();
    rig.map->ZoomInMinimap(true);
    EXPECT_FLOAT_EQ(rig.mapCam->orthographicSize, 220.f);
    // Eight presses already take 220 down to 60, so the other twelve test that the limit holds.
    for (int i = 0; i < 20; ++i) rig.map->ZoomInMinimap(true);
    EXPECT_FLOAT_EQ(rig.mapCam->orthographicSize, 60.f) << "below the pinch's 140";
    for (int i = 0; i < 20; ++i) rig.map->ZoomInMinimap(false);
    EXPECT_FLOAT_EQ(rig.mapCam->orthographicSize, 300.f);
}

TEST(OpenMapFull, open_the_arrow_stands_over_the_rider_turned_with_the_main_camera) {
    MapRig rig;
    rig.map->OpenMinimap();
    rig.Frame();
    const Vec3 p = rig.marker->position();
    EXPECT_FLOAT_EQ(p.x, 710.f);
    // Below the open map camera, which settles at 50, so the arrow stays in its view.
    EXPECT_FLOAT_EQ(p.y, 40.f);
    EXPECT_FLOAT_EQ(p.z, -590.f);
    const Vec3 e = rig.marker->eulerAngles();
    EXPECT_NEAR(e.x, 90.f, 1e-2f);
    // The rider faces 45 degrees and the main camera 30, so 30 shows which of the two the arrow
    // follows.
    EXPECT_NEAR(e.y, 30.f, 1e-2f);
}

TEST(OpenMapFull, closing_restores_the_small_minimap_and_the_arrow) {
    MapRig rig;
    const Quat camRotation = rig.mapCam->transform().rotation();
    const Quat arrowRotation = rig.marker->rotation();
    rig.map->OpenMinimap();
    rig.Frame(3);
    // Moves the size to 220 before closing, so the 60 expected below must be restored outright and
    // not by undoing a fixed step.
    rig.map->ZoomInMinimap(true);
    rig.map->CloseMinimap();
    EXPECT_FALSE(rig.map->bukaMap);
    EXPECT_FALSE(rig.panel->activeSelf());
    EXPECT_TRUE(rig.gps->enabled());
    EXPECT_FLOAT_EQ(rig.mapCam->orthographicSize, 60.f);
    EXPECT_NEAR(Quat::Angle(rig.mapCam->transform().rotation(), camRotation), 0.f, 1e-2f);
    EXPECT_NEAR(Quat::Angle(rig.marker->rotation(), arrowRotation), 0.f, 1e-2f);
    // Written as literals although the rig places the arrow from the map's constants, so a change
    // to those constants fails here.
    const Vec3 local = rig.marker->localPosition();
    EXPECT_FLOAT_EQ(local.x, 0.f);
    EXPECT_FLOAT_EQ(local.y, 0.f);
    EXPECT_FLOAT_EQ(local.z, 10.f);
    EXPECT_FLOAT_EQ(rig.marker->localScale().x, 20.f);
    EXPECT_FLOAT_EQ(rig.marker->localScale().z, 20.f);
}

TEST(OpenMapFull, centring_is_unclamped_until_the_next_pan_step) {
    MapRig rig;
    GameObject& target = rig.engine.CreateObject("Target");
    target.transform().SetPosition({5.f, 3.f, -5.f});
    rig.map->SetCenterCam(target.transform());
    EXPECT_FLOAT_EQ(rig.camPos().x, 5.f);
    EXPECT_FLOAT_EQ(rig.camPos().y, 150.f) << "keeps its height";
    EXPECT_FLOAT_EQ(rig.camPos().z, -5.f);
    rig.map->OpenMinimap();
    rig.map->SetCenterCam(target.transform());
    // No drag is set, yet the frame still pulls the camera inside the bounds: the clamp does not
    // wait for a finger.
    rig.Frame();
    EXPECT_FLOAT_EQ(rig.camPos().x, 115.f);  // 175 - (300 - 240)
    EXPECT_FLOAT_EQ(rig.camPos().z, -115.f);
    rig.map->RecenterCam();
    EXPECT_FLOAT_EQ(rig.camPos().x, 710.f);
    EXPECT_FLOAT_EQ(rig.camPos().z, -590.f);
}

TEST(NorthDirectionMap, the_needle_turns_with_the_map_camera_and_stands_upright_north_up) {
    MapRig rig;
    GameObject& needle = rig.engine.CreateObject("Needle");
    needle.AddComponent<NorthDirectionMap>().minimapCam = &rig.mapCam->transform();
    rig.Frame();
    Vec3 e = needle.transform().localEulerAngles();
    // The needle's z turn equals the yaw of 75 degrees that the rig gives the map camera.
    EXPECT_NEAR(e.z, 75.f, 1e-2f);
    EXPECT_NEAR(e.x, 0.f, 1e-2f);
    EXPECT_NEAR(e.y, 0.f, 1e-2f);
    rig.map->OpenMinimap();
    rig.Frame();
    e = needle.transform().localEulerAngles();
    // Euler angles may come back just under a full turn; folding 359.99 to -0.01 lets the check
    // against zero work from both sides.
    const float z = e.z > 180.f ? e.z - 360.f : e.z;
    EXPECT_NEAR(z, 0.f, 1e-2f);
}

}  // namespace
}  // namespace narik
