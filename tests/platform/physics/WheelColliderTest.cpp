/*
 * Drives small vehicles on wheel colliders and checks their motion against simple mechanics. The
 * car tests build the same four-wheeled car, let it settle, then set torque, brake or steering on
 * its wheels and measure speed, position and heading after a few seconds. The last test rides a
 * two-wheeler whose roll is imposed by a component at every physics step, and samples it
 * throughout a turn. Torques and steering angles are set once and stay in force until changed, so
 * the runs need no further input.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/WheelCollider.h"
#include "tests/platform/physics/PhysicsTestScene.h"

namespace narik {
namespace {

using test::PhysicsTestScene;

struct Car {
    GameObject* root;
    Rigidbody* body;
    // MakeCar fills this in the order that Drive and Steer rely on: the first two are the front
    // wheels.
    std::vector<WheelCollider*> wheels;  // front left, front right, rear left, rear right
    // Speed along the car's own axis, negative in reverse; it stays meaningful once the car has
    // turned.
    float Forward() const { return Vec3::Dot(body->velocity(), root->transform().forward()); }
    float Sideways() const { return Vec3::Dot(body->velocity(), root->transform().right()); }
    // Each front wheel gets the full value, so Drive(600) puts 1200 in total on the axle.
    void Drive(float torque) { wheels[0]->motorTorque = wheels[1]->motorTorque = torque; }
    void Brake(float torque) {
        for (auto* w : wheels) w->brakeTorque = torque;
    }
    void Steer(float degrees) { wheels[0]->steerAngle = wheels[1]->steerAngle = degrees; }
};

// Places the root, which is also the height of the wheel mounts, at the given point. The scene
// keeps the objects; the returned struct only points to them.
Car MakeCar(PhysicsTestScene& s, Vec3 at) {
    Car car;
    car.root = &s.engine.CreateObject("car");
    car.root->tag = "Mobil";
    car.root->transform().SetPosition(at);
    car.root->AddComponent<BoxCollider>(Vec3{1.8f, 0.6f, 4.f}, Vec3{0, 0.4f, 0});
    car.body = &car.root->AddComponent<Rigidbody>(1200.f);
    // Level with the wheel mounts and 0.4 m below the middle of the body box, which keeps the car
    // from tipping easily.
    car.body->SetCenterOfMass({0, 0, 0});
    for (Vec3 p : {Vec3{-0.8f, 0, 1.3f}, Vec3{0.8f, 0, 1.3f}, Vec3{-0.8f, 0, -1.3f}, Vec3{0.8f, 0, -1.3f}}) {
        // Made as a child of the root, so the wheel acts on the car's body and needs none of its
        // own.
        GameObject& w = s.engine.CreateObject("wheel", &car.root->transform());
        w.transform().SetLocalPosition(p);
        auto& wheel = w.AddComponent<WheelCollider>();
        wheel.radius = 0.35f;
        wheel.suspensionDistance = 0.3f;
        car.wheels.push_back(&wheel);
    }
    return car;
}

TEST(PhysicsWheels, car_settles_on_its_suspension_and_parks) {
    PhysicsTestScene s;
    s.Ground();
    // Starts 0.3 m above its rest height, with the wheels hanging clear of the ground, so it has
    // to land and damp out.
    Car car = MakeCar(s, {0, 0.8f, 0});
    s.Run(4.f);
    // Spring at its rest point: half the 0.3 m travel used, so the wheel mounts sit 0.5 m up.
    EXPECT_NEAR(car.root->transform().position().y, 0.5f, 0.03f);
    for (auto* w : car.wheels) EXPECT_TRUE(w->isGrounded());
    EXPECT_LT(car.body->velocity().Length(), 0.02f);
    EXPECT_TRUE(car.body->IsSleeping()) << "a parked car rests, it does not jitter";
}

TEST(PhysicsWheels, car_accelerates_with_motor_torque_and_wheel_rpm_matches_its_speed) {
    PhysicsTestScene s;
    s.Ground();
    Car car = MakeCar(s, {0, 0.6f, -100});
    s.Run(1.f);
    // 1200 of torque over a radius of 0.35 pushes with about 3400 N, near 2.9 m/s² on 1200 kg.
    // Four seconds give some 11 m/s without losses, so the bound of 6 leaves ample room.
    car.Drive(600.f);
    s.Run(4.f);
    float v = car.Forward();
    EXPECT_GT(v, 6.f);
    EXPECT_LT(std::fabs(car.Sideways()), 0.1f);
    EXPECT_NEAR(car.root->transform().position().x, 0.f, 0.2f) << "drives straight";
    // Turns per minute times the circumference, over 60, is the rolling speed: 10 m/s needs about
    // 273 rpm. The rear wheels have no motor, so they must be turned by the ground alone.
    for (auto* w : car.wheels) EXPECT_NEAR(w->rpm() * 2.f * math::kPi * w->radius / 60.f, v, 0.03f * v);
    Vec3 hub;
    Quat rot;
    car.wheels[2]->GetWorldPose(hub, rot);
    // The hub stands one radius above the ground, wherever the suspension has moved it.
    EXPECT_NEAR(hub.y, 0.35f, 0.05f) << "the visible wheel stands on the ground";
}

TEST(PhysicsWheels, car_stops_with_brake_torque) {
    PhysicsTestScene s;
    s.Ground();
    Car car = MakeCar(s, {0, 0.6f, -100});
    car.body->SetVelocity({0, 0, 15});
    s.Run(0.5f);
    car.Brake(1500.f);
    float z0 = car.root->transform().position().z;
    // Stopping from 15 m/s near g takes about 1.5 s. The rest of the run checks that the brakes
    // hold the car and do not push it backwards.
    s.Run(4.f);
    EXPECT_LT(car.body->velocity().Length(), 0.1f);
    // 4 × 1500 / 0.35 N on 1200 kg is about 14 m/s², but grip caps it near g: 11 to 16 m of braking.
    float distance = car.root->transform().position().z - z0;
    EXPECT_GT(distance, 7.f);
    EXPECT_LT(distance, 20.f);
    EXPECT_NEAR(car.root->transform().position().x, 0.f, 0.2f);
}

TEST(PhysicsWheels, positive_steer_turns_the_car_right) {
    PhysicsTestScene s;
    s.Ground();
    Car car = MakeCar(s, {0, 0.6f, -100});
    car.body->SetVelocity({0, 0, 8});
    s.Run(0.3f);
    car.Steer(15.f);
    car.Drive(200.f);
    s.Run(2.f);
    float yaw = car.root->transform().eulerAngles().y;
    EXPECT_GT(yaw, 20.f);
    // A left turn fails one of these two bounds, whether its angle is given as negative or as just
    // under 360.
    EXPECT_LT(yaw, 180.f);
    EXPECT_GT(car.root->transform().position().x, 1.f) << "toward +X, its right";
    EXPECT_LT(std::fabs(car.Sideways()), 1.f) << "turns on its tyres, does not skid";
}

// Imposes the roll every physics step, as the game's motorcycle does.
class RollKeeper : public Component {
  public:
    float targetRoll = 0;
    float roll = 0;
    void FixedUpdate() override {
        auto& rb = *GetComponent<Rigidbody>();
        Vec3 e = transform().eulerAngles();
        // Closes a tenth of the remaining gap each step: toward -25 it goes -2.5, -4.75, -6.78 and
        // so on, never overshooting.
        roll += (targetRoll - roll) * 0.1f;
        // Pitch and heading are kept as the simulation left them; only the roll is replaced.
        rb.SetRotation(Quat::Euler(e.x, e.y, roll));
        Vec3 fwd = transform().forward();
        Vec3 w = rb.angularVelocity();
        // Removes just the part of the spin about the forward axis, so the body does not roll away
        // from the imposed angle by itself. Pitch and yaw rates pass through.
        rb.SetAngularVelocity(w - fwd * Vec3::Dot(w, fwd));
    }
};

TEST(PhysicsWheels, motorcycle_with_imposed_roll_stays_upright_through_a_turn_at_15_mps) {
    PhysicsTestScene s;
    // A larger ground than the default: the ride covers roughly 90 m from z = -200 and must not
    // run off the edge.
    s.Ground(0.f, {600, 1, 600});
    GameObject& bike = s.engine.CreateObject("motor");
    bike.transform().SetPosition({0, 0.55f, -200});
    bike.AddComponent<CapsuleCollider>(0.25f, 1.6f, 2, Vec3{0, 0.45f, 0});
    auto& rb = bike.AddComponent<Rigidbody>(180.f);
    auto& keeper = bike.AddComponent<RollKeeper>();
    std::vector<WheelCollider*> wheels;
    // Front wheel first; the references taken from the list below depend on it.
    for (float z : {0.7f, -0.7f}) {
        GameObject& w = s.engine.CreateObject("wheel", &bike.transform());
        w.transform().SetLocalPosition({0, 0, z});
        auto& wheel = w.AddComponent<WheelCollider>();
        wheel.radius = 0.3f;
        wheel.suspensionDistance = 0.2f;
        wheel.suspensionSpring = {20000.f, 2000.f, 0.5f};
        wheels.push_back(&wheel);
    }
    WheelCollider& front = *wheels[0];
    WheelCollider& rear = *wheels[1];
    s.Run(0.5f);
    rb.SetVelocity({0, 0, 15});
    rear.motorTorque = 40.f;
    s.Run(2.f);
    // Ride height while upright, kept for comparison with the height in the turn.
    float height = bike.transform().position().y;
    EXPECT_NEAR(bike.transform().position().x, 0.f, 0.3f) << "rides straight";
    EXPECT_GT(rb.velocity().Length(), 14.f);
    // Into a right turn: steer a little, lean right.
    front.steerAngle = 2.f;
    keeper.targetRoll = -25.f;
    // Each starts at a value that the first sample can replace, so the results come from the ride
    // alone.
    float minUp = 1.f, maxSide = 0.f, maxPitch = 0.f, minY = 10.f, maxY = -10.f;
    for (int i = 0; i < 200; ++i) {
        s.Run(0.02f);
        Transform& t = bike.transform();
        minUp = std::min(minUp, t.up().y);
        // Flattened to the ground plane, because the leaning bike's own right axis points partly
        // downward and would mix vertical motion into the sideways slip.
        Vec3 flatRight = Vec3{t.right().x, 0, t.right().z}.Normalized();
        maxSide = std::max(maxSide, std::fabs(Vec3::Dot(rb.velocity(), flatRight)));
        // Folds the angle around zero, so a pitch reported as 359 counts as 1 degree and not as
        // 359.
        maxPitch = std::max(maxPitch, std::fabs(math::DeltaAngle(0.f, t.eulerAngles().x)));
        // Skips the first second, while the lean is still building up and lowers the bike. After
        // 51 steps only about 0.1 degree of the lean is left to come.
        if (i > 50) minY = std::min(minY, t.position().y), maxY = std::max(maxY, t.position().y);
    }
    float yaw = bike.transform().eulerAngles().y;
    EXPECT_GT(yaw, 30.f) << "turned right";
    EXPECT_LT(yaw, 300.f);
    // At the imposed 25 degrees the up axis has a height of about 0.906; the bound of about 0.866
    // allows 5 degrees more.
    EXPECT_GT(minUp, std::cos(30.f * math::kDeg2Rad)) << "no toppling beyond the imposed lean";
    EXPECT_LT(maxPitch, 3.f);
    EXPECT_LT(maxSide, 0.6f) << "no sliding sideways";
    EXPECT_LT(maxY - minY, 0.05f) << "no bouncing";
    EXPECT_LT(std::fabs(maxY - height), 0.12f);
    EXPECT_GT(rb.velocity().Length(), 13.f);
    EXPECT_TRUE(front.isGrounded() && rear.isGrounded());
}

}  // namespace
}  // namespace narik
