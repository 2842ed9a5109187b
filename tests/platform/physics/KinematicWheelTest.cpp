#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/WheelCollider.h"
#include "tests/platform/physics/PhysicsTestScene.h"

namespace narik {
namespace {

using test::PhysicsTestScene;

// A parked car: a kinematic body on four wheels whose mounts stand 0.5 m above the ground, so each
// 0.35 m wheel uses 0.15 m of its 0.3 m travel and its hub sits one radius up.
struct ParkedCar : PhysicsTestScene {
    GameObject& ground = Ground();
    GameObject& car = engine.CreateObject("car");
    Rigidbody* body = nullptr;
    std::vector<WheelCollider*> wheels;
    const std::vector<Vec3> mounts = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};

    ParkedCar() {
        car.transform().SetPosition({0, 0.5f, 0});
        car.AddComponent<BoxCollider>(Vec3{1.8f, 0.6f, 4.f}, Vec3{0, 0.4f, 0});
        body = &car.AddComponent<Rigidbody>(1200.f);
        body->SetIsKinematic(true);
        for (Vec3 p : mounts) {
            GameObject& w = engine.CreateObject("wheel", &car.transform());
            w.transform().SetLocalPosition(p);
            auto& wheel = w.AddComponent<WheelCollider>();
            wheel.radius = 0.35f;
            wheel.suspensionDistance = 0.3f;
            wheels.push_back(&wheel);
        }
    }
    void Step() { engine.Frame(Time::kFixedDeltaTime); }

    // Every wheel touches `groundTop` right under its mount and shows its hub one radius above it.
    void ExpectStandingOn(float groundTop, const Collider* groundCollider) {
        for (std::size_t i = 0; i < wheels.size(); ++i) {
            SCOPED_TRACE(i);
            WheelCollider& w = *wheels[i];
            Vec3 mount = car.transform().TransformPoint(mounts[i]);
            ASSERT_TRUE(w.isGrounded());
            WheelHit hit;
            ASSERT_TRUE(w.GetGroundHit(hit));
            EXPECT_NEAR((hit.point - Vec3{mount.x, groundTop, mount.z}).Length(), 0.f, 1e-3f);
            EXPECT_NEAR(hit.normal.y, 1.f, 1e-4f);
            EXPECT_EQ(hit.collider, groundCollider);
            EXPECT_FLOAT_EQ(hit.force, 0.f) << "a kinematic body's wheels push nothing";
            Vec3 hub;
            Quat rotation;
            w.GetWorldPose(hub, rotation);
            EXPECT_NEAR((hub - Vec3{mount.x, groundTop + w.radius, mount.z}).Length(), 0.f, 1e-3f);
            EXPECT_FLOAT_EQ(w.rpm(), 0.f);
        }
    }
};

TEST(KinematicWheels, parked_car_is_grounded_after_the_first_step_and_stays_so) {
    ParkedCar s;
    s.Step();
    Collider* ground = s.ground.GetComponent<Collider>();
    s.ExpectStandingOn(0.f, ground);
    s.Run(1.f);
    s.ExpectStandingOn(0.f, ground);
}

TEST(KinematicWheels, wheels_follow_the_car_when_it_is_moved_or_teleported) {
    ParkedCar s;
    s.Step();
    Collider* ground = s.ground.GetComponent<Collider>();
    s.car.transform().SetPositionAndRotation({20, 0.45f, 5}, Quat::Euler(0, 90, 0));
    s.Step();
    s.ExpectStandingOn(0.f, ground);
    s.body->MovePosition({-10, 0.55f, 30});
    s.Step();
    s.ExpectStandingOn(0.f, ground);
    // Lifted off the ground the wheels hang free, and come back down with the car.
    s.car.transform().SetPosition({-10, 3, 30});
    s.Step();
    for (WheelCollider* w : s.wheels) {
        WheelHit hit;
        EXPECT_FALSE(w->isGrounded());
        EXPECT_FALSE(w->GetGroundHit(hit));
        Vec3 hub;
        Quat rotation;
        w->GetWorldPose(hub, rotation);
        EXPECT_NEAR(hub.y, 3.f - w->suspensionDistance, 1e-4f) << "fully extended";
    }
    s.car.transform().SetPosition({-10, 0.5f, 30});
    s.Step();
    s.ExpectStandingOn(0.f, ground);
}

TEST(KinematicWheels, wheels_notice_their_ground_moving_or_going_away) {
    ParkedCar s;
    s.Step();
    Collider* ground = s.ground.GetComponent<Collider>();
    // The ground lifted 10 cm under the parked car.
    s.ground.transform().SetPosition(s.ground.transform().position() + Vec3{0, 0.1f, 0});
    s.Step();
    s.ExpectStandingOn(0.1f, ground);
    // The ground switched off: nothing under the wheels any more.
    ground->SetEnabled(false);
    s.Step();
    for (WheelCollider* w : s.wheels) EXPECT_FALSE(w->isGrounded());
    ground->SetEnabled(true);
    s.Step();
    s.ExpectStandingOn(0.1f, ground);
    // Destroyed: the wheels do not keep a contact with a collider that is gone.
    s.engine.Destroy(s.ground);
    s.Step();
    s.Step();
    for (WheelCollider* w : s.wheels) EXPECT_FALSE(w->isGrounded());
}

}  // namespace
}  // namespace narik
