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

// The camera is a ball of cameraRadius, not a point: a wall whose corner its centre line only just
// misses still stops it, so its near plane never ends up inside the wall.
TEST(CameraWalls, a_wall_beside_the_line_to_the_camera_stops_it_too) {
    Engine engine;
    PhysicsWorld::Install(engine);
    GameObject& target = engine.CreateObject("Player");
    GameObject& cam = engine.CreateObject("Main Camera");
    cam.AddComponent<Camera>();
    FreeLookCamera& rig = cam.AddComponent<FreeLookCamera>();
    rig.orbits = {{{0.f, 5.f}, {0.f, 5.f}, {0.f, 5.f}}};  // level, 5 m behind (-Z)
    rig.SetFollow(&target.transform());
    rig.SetLookAt(&target.transform());
    StopCameraAtWalls(engine, rig);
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

}  // namespace
}  // namespace narik
