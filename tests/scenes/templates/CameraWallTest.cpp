#include <gtest/gtest.h>

#include "core/GameLayers.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/FreeLookCamera.h"
#include "scenes/templates/PlayerTemplate.h"

namespace narik {
namespace {

// A target at the origin with the street's wall-stopped camera rig following it from 5 m behind (-Z),
// level, in a world that has physics and nothing else.
FreeLookCamera& CameraBehindTarget(Engine& engine) {
    PhysicsWorld::Install(engine);
    GameObject& target = engine.CreateObject("Player");
    GameObject& cam = engine.CreateObject("Main Camera");
    cam.AddComponent<Camera>();
    FreeLookCamera& rig = cam.AddComponent<FreeLookCamera>();
    rig.orbits = {{{0.f, 5.f}, {0.f, 5.f}, {0.f, 5.f}}};
    rig.SetFollow(&target.transform());
    rig.SetLookAt(&target.transform());
    StopCameraAtWalls(engine, rig);
    return rig;
}

// The camera is a ball of cameraRadius, not a point: a wall whose corner its centre line only just
// misses still stops it, so its near plane never ends up inside the wall.
TEST(CameraWalls, a_wall_beside_the_line_to_the_camera_stops_it_too) {
    Engine engine;
    FreeLookCamera& rig = CameraBehindTarget(engine);
    const GameObject& cam = rig.gameObject();
    // A wall from 2 m to 4 m behind the target whose edge lies 0.15 m beside the line to the camera.
    GameObject& wall = engine.CreateObject("Tembok");
    wall.layer = layers::kBuilding;
    wall.transform().SetPosition({0.15f + 1.f, 0.f, -3.f});
    wall.AddComponent<BoxCollider>(Vec3{2.f, 4.f, 2.f});
    engine.Frame(1.f / 60);
    rig.Snap();
    const Vec3 at = cam.transform().position();
    EXPECT_GT(at.z, -2.f + 0.29f) << "pulled in in front of the wall, a radius clear of it";
}

// A target backed up to a wall, nearer it than the least distance (a player coming in at a door): the
// camera still stays on this side of the wall, and rises over the target, under the ceiling, to keep
// out of its head.
TEST(CameraWalls, a_wall_nearer_than_the_least_distance_stops_the_camera_which_rises_over_the_target) {
    struct Case {
        const char* what;
        float ceiling;  // metres above the target; 0 for none
    };
    for (const Case c : {Case{"open above", 0.f}, Case{"a ceiling 0.6 m up", 0.6f}}) {
        SCOPED_TRACE(c.what);
        Engine engine;
        FreeLookCamera& rig = CameraBehindTarget(engine);
        const GameObject& cam = rig.gameObject();
        // The wall's face 0.35 m behind the target: a camera ball of 0.3 m fits 0.05 m in front of it.
        GameObject& wall = engine.CreateObject("Tembok");
        wall.layer = layers::kBuilding;
        wall.transform().SetPosition({0.f, 0.f, -1.35f});
        wall.AddComponent<BoxCollider>(Vec3{6.f, 6.f, 2.f});
        if (c.ceiling > 0.f) {
            GameObject& roof = engine.CreateObject("Plafon");
            roof.layer = layers::kBuilding;
            roof.transform().SetPosition({0.f, c.ceiling + 0.5f, 0.f});
            roof.AddComponent<BoxCollider>(Vec3{6.f, 1.f, 6.f});
        }
        engine.Frame(1.f / 60);
        rig.Snap();
        const Vec3 at = cam.transform().position();
        EXPECT_GE(at.z, -0.35f + rig.cameraRadius - 0.02f) << "in front of the wall, not in it";
        if (c.ceiling > 0.f) {
            EXPECT_LE(at.y, c.ceiling - rig.cameraRadius + 0.02f) << "under the ceiling";
            EXPECT_GT(at.y, 0.1f) << "risen as far as the ceiling lets it";
        } else {
            EXPECT_NEAR(at.Length(), rig.minDistance, 0.02f)
                << "as far from the target as the least distance";
        }
    }
}

}  // namespace
}  // namespace narik
