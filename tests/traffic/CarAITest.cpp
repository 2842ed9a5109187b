/*
 * Sets traffic cars on small hand-made loops and checks what the driver decides about braking,
 * steering, reversing and moving on to the next point. CarTrack holds the world: a test builds a
 * loop, a car and perhaps an obstacle, sets position and velocity, then runs a step, in which the
 * decision is made. The outcome is read back from the car's flags, steer target and wheels.
 * Obstacles are laid out from kSensor, so their distances count from the sensor and not from the
 * car's centre.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/GameLayers.h"
#include "platform/physics/WheelCollider.h"
#include "traffic/CarAI.h"
#include "traffic/CarTrack.h"

namespace narik {
namespace {

using test::CarTrack;

// The hatchback's sensor point: bonnet height, just ahead of the bumper of a car at the origin.
constexpr Vec3 kSensor{0.f, 0.72f, 2.15f};

// One wheel tells how the car is driven: the tests expect 80 going forward, 0 while braking and
// -160 in reverse.
float FrontTorque(const CarAI& car) { return car.wheelCollider[0]->motorTorque; }

struct BrakeFirstCase {
    const char* name;
    float distance;  // from the car to its next point
    float speed;
    bool brakesFirst;
    bool movesOn;  // the point counts as reached at once
};

class CarBrakeFirst : public ::testing::TestWithParam<BrakeFirstCase> {};

TEST_P(CarBrakeFirst, only_inside_five_to_ten_units_and_only_above_five_units_per_second) {
    const BrakeFirstCase c = GetParam();
    CarTrack track;
    GameObject& loop =
        track.Loop({{0, 0, c.distance}, {0, 0, c.distance + 40.f}, {40.f, 0, c.distance + 40.f}});
    CarAI& car = track.Car({}, 0.f, &loop, 0);
    // Puts the car at the exact origin, so the row's distance is the distance to point 0.
    car.transform().SetPosition({});
    car.rb->SetVelocity({0, 0, c.speed});
    track.Step();
    EXPECT_EQ(car.brakeFirstRunning(), c.brakesFirst);
    EXPECT_EQ(car.isBraking, c.brakesFirst);
    EXPECT_EQ(car.currentNode, c.movesOn ? 1 : 0);
    if (!c.brakesFirst) return;
    // The whole second, with nothing ahead, then free again.
    track.Run(0.9f);
    // About 0.9 s in it still brakes and about 1.1 s in it is free, so the second must end between
    // the two checks.
    EXPECT_TRUE(car.isBraking);
    EXPECT_EQ(car.wheelCollider[2]->brakeTorque, 320.f);
    track.Run(0.2f);
    EXPECT_FALSE(car.brakeFirstRunning());
    EXPECT_FALSE(car.isBraking);
}

// A moving car covers some ground within the step, so the distances stay at least 0.3 off the
// limits: 5.4 and 9.7 must count as inside, 4.5 and 10.6 as outside. The speed limit is tried
// exactly, and 5 itself does not brake. The names become test name suffixes, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Window, CarBrakeFirst,
                         ::testing::Values(BrakeFirstCase{"in_the_window_fast", 8.f, 8.f, true, false},
                                           BrakeFirstCase{"just_inside_ten", 9.7f, 6.f, true, false},
                                           BrakeFirstCase{"just_beyond_five", 5.4f, 6.f, true, false},
                                           BrakeFirstCase{"at_five_units_a_second", 8.f, 5.f, false, false},
                                           BrakeFirstCase{"slow", 8.f, 3.f, false, false},
                                           BrakeFirstCase{"beyond_ten", 10.6f, 8.f, false, false},
                                           BrakeFirstCase{"under_five_moves_on", 4.5f, 8.f, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The car starts with point 2 as its goal, 3 units ahead and so reached in the first step; the
// index must wrap to 0 instead of going on to 3.
TEST(CarAI, after_the_last_point_heads_for_point_zero) {
    CarTrack track;
    GameObject& loop = track.Loop({{0, 0, 40.f}, {40.f, 0, 40.f}, {0, 0, 3.f}});
    CarAI& car = track.Car({}, 0.f, &loop, 2);
    track.Step();
    EXPECT_EQ(car.currentNode, 0);
    // A point index past the end is read as the first point.
    car.currentNode = 7;
    car.InitializePath();
    EXPECT_EQ(car.currentNode, 0);
    EXPECT_EQ(car.loopNodes().size(), 3u);
}

// A negative steer is to the left, a positive one to the right; 0 keeps straight on, which still
// counts as avoiding.
struct SwerveCase {
    const char* name;
    Vec3 centre;
    Vec3 size;
    float steer;
};

class CarSwerve : public ::testing::TestWithParam<SwerveCase> {};

TEST_P(CarSwerve, only_the_first_ray_to_hit_in_right_to_left_order_counts) {
    const SwerveCase c = GetParam();
    CarTrack track;
    // Both points lie straight ahead, so a turn can only come from the obstacle, not from the
    // path.
    GameObject& loop = track.Loop({{0, 0, 60.f}, {0, 0, 120.f}});
    CarAI& car = track.Car({}, 0.f, &loop, 0);
    car.transform().SetPosition({});
    track.Wall(c.centre, c.size);
    track.Step();
    EXPECT_TRUE(car.avoidingNow());
    EXPECT_FALSE(car.isBraking);
    EXPECT_FLOAT_EQ(car.steerTarget(), c.steer);
    // The wheels move toward it, the motor stays on.
    EXPECT_EQ(car.wheelCollider[0]->steerAngle > 0.f, c.steer > 0.f);
    EXPECT_EQ(FrontTorque(car), 80.f);
}

// The side posts stand 1 across and 1.73 ahead of the sensor, which is 2 units away at about 30
// degrees: a side ray meets them and one straight ahead passes by. The car turns away from the
// post, so one on the right gives -45 and one on the left 45.
INSTANTIATE_TEST_SUITE_P(
    Rays, CarSwerve,
    ::testing::Values(
        // Seen by all three rays: the right one is cast first, so full left, not straight on.
        SwerveCase{"wall_across", kSensor + Vec3{0, 0, 2.f}, {8.f, 2.f, 0.4f}, -45.f},
        SwerveCase{"post_on_the_right", kSensor + Vec3{1.f, 0, 1.73f}, {0.3f, 2.f, 0.3f}, -45.f},
        SwerveCase{"post_on_the_left", kSensor + Vec3{-1.f, 0, 1.73f}, {0.3f, 2.f, 0.3f}, 45.f},
        SwerveCase{"post_dead_ahead", kSensor + Vec3{0, 0, 2.f}, {0.3f, 2.f, 0.3f}, 0.f}),
    [](const auto& info) { return std::string(info.param.name); });

// The car is given no speed here, and from a standstill it backs off; the next test shows the same
// sight at 3 units a second making it brake instead.
TEST(CarAI, backs_away_from_a_stopped_car_until_no_ray_sees_it_then_drives_on) {
    CarTrack track;
    GameObject& loop = track.Loop({{0, 0, 60.f}, {0, 0, 120.f}});
    CarAI& car = track.Car({}, 0.f, &loop, 0);
    car.transform().SetPosition({});
    CarAI& ahead = track.Car({0, 0, kSensor.z + 1.2f + 1.9f}, 0.f, &loop, 0);
    ahead.SetEnabled(false);
    ahead.rb->SetIsKinematic(true);
    track.Step();
    ASSERT_TRUE(car.reversing());
    EXPECT_EQ(FrontTorque(car), -160.f);
    EXPECT_EQ(car.wheelCollider[1]->motorTorque, -160.f);
    EXPECT_FLOAT_EQ(car.steerTarget(), 0.f);
    ASSERT_TRUE(track.RunUntil([&] { return !car.reversing(); }, 10.f));
    EXPECT_LT(car.transform().position().z, -0.3f) << "it has backed away";
    EXPECT_EQ(FrontTorque(car), 80.f) << "forward again in the step no ray hit";
}

TEST(CarAI, brakes_for_a_car_ahead_while_itself_moving) {
    CarTrack track;
    GameObject& loop = track.Loop({{0, 0, 60.f}, {0, 0, 120.f}});
    CarAI& ahead = track.Car({0, 0, 100.f}, 0.f, &loop, 0);
    ahead.SetEnabled(false);
    ahead.rb->SetIsKinematic(true);
    CarAI& car = track.Car({}, 0.f, &loop, 0);
    car.transform().SetPosition({});
    ahead.transform().SetPosition({0, 0, kSensor.z + 1.4f + 1.9f});
    // The moved body is where the rays look from the next step on.
    car.rb->SetVelocity({0, 0, 3.f});
    track.Step();
    // The first step may have changed the speed, so it is set again: the step that sees the moved
    // car must find this one moving, or it could reverse instead of braking.
    car.rb->SetVelocity({0, 0, 3.f});
    track.Step();
    EXPECT_FALSE(car.reversing());
    EXPECT_TRUE(car.isBraking);
    EXPECT_EQ(FrontTorque(car), 0.f);
}

TEST(CarAI, brakes_straight_with_lamps_lit_for_a_pedestrian_and_goes_once_they_leave) {
    CarTrack track;
    // Point 0 lies 10 units to the right, so a steer target of 0 shows the braking overriding the
    // path, and a positive one later shows the path steering is back.
    GameObject& loop = track.Loop({{10.f, 0, 60.f}, {0, 0, 120.f}});
    CarAI& car = track.Car({}, 0.f, &loop, 0);
    car.transform().SetPosition({});
    car.rb->SetVelocity({0, 0, 3.f});
    ASSERT_NE(car.lampuKanan, nullptr);
    ASSERT_NE(car.lampuKiri, nullptr);
    EXPECT_FALSE(car.lampuKanan->activeSelf());
    GameObject& walker = track.Pedestrian({0, 0, kSensor.z + 1.5f});
    track.Step();
    EXPECT_TRUE(car.isBraking);
    EXPECT_FLOAT_EQ(car.steerTarget(), 0.f) << "straight, though its point lies to the right";
    EXPECT_TRUE(car.lampuKanan->activeSelf());
    EXPECT_TRUE(car.lampuKiri->activeSelf());
    EXPECT_EQ(FrontTorque(car), 0.f);
    for (WheelCollider* wheel : car.wheelCollider) EXPECT_EQ(wheel->brakeTorque, 320.f);
    EXPECT_FLOAT_EQ(car.rb->drag(), 5.f);

    walker.SetActive(false);
    track.Step();
    EXPECT_FALSE(car.isBraking);
    EXPECT_FALSE(car.lampuKanan->activeSelf());
    EXPECT_FALSE(car.lampuKiri->activeSelf());
    EXPECT_EQ(FrontTorque(car), 80.f);
    EXPECT_GT(car.steerTarget(), 0.f) << "steering for its point again";
    EXPECT_FLOAT_EQ(car.rb->drag(), 0.f);
}

TEST(CarAI, switched_on_again_in_its_brake_first_second_it_is_free_of_it) {
    CarTrack track;
    GameObject& loop = track.Loop({{0, 0, 8.f}, {0, 0, 60.f}});
    CarAI& car = track.Car({}, 0.f, &loop, 0);
    car.transform().SetPosition({});
    car.rb->SetVelocity({0, 0, 8.f});
    track.Step();
    ASSERT_TRUE(car.brakeFirstRunning());
    // Both flags are read before another step runs, so switching the object off and on must clear
    // them itself, not the car's next decision.
    car.gameObject().SetActive(false);
    track.Step();
    car.gameObject().SetActive(true);
    EXPECT_FALSE(car.isBraking);
    EXPECT_FALSE(car.brakeFirstRunning());
    // It brakes first again on its next fast approach.
    car.transform().SetPosition({});
    car.rb->SetVelocity({0, 0, 8.f});
    track.Step();
    EXPECT_TRUE(car.brakeFirstRunning());
}

TEST(CarAI, drives_round_its_loop_on_its_wheels_and_back_to_point_zero) {
    CarTrack track;
    const float s = 30.f;
    GameObject& loop = track.Loop({{0, 0, s}, {s, 0, s}, {s, 0, 0}, {0, 0, 0}});
    CarAI& car = track.Car({0, 0, 0}, 0.f, &loop, 0);
    int laps = 0, last = car.currentNode;
    float fastest = 0.f;
    for (float t = 0; t < 120.f && laps < 1; t += CarTrack::kStep) {
        track.Step();
        // A lap is the change from point 3 to point 0. The car also starts with 0 as its goal, but
        // last is 0 then, so the start does not count.
        if (car.currentNode == 0 && last == 3) ++laps;
        last = car.currentNode;
        const Vec3 p = car.transform().position();
        fastest = std::max(fastest, car.rb->velocity().Length());
        // Checked after each step, so a car that sinks, tips or strays fails where it happens. An
        // up.y above 0.9 allows a lean of about 25 degrees, and the square may be overrun by 8
        // units.
        ASSERT_GT(p.y, -0.5f);
        ASSERT_GT(car.transform().up().y, 0.9f) << "upright";
        ASSERT_TRUE(p.x > -8.f && p.x < s + 8.f && p.z > -8.f && p.z < s + 8.f) << p.x << "," << p.z;
    }
    EXPECT_EQ(laps, 1);
    EXPECT_GT(fastest, 2.f);
}

}  // namespace
}  // namespace narik

namespace narik {
namespace {

TEST(CarAI, drives_through_a_trigger_zone_as_if_it_were_not_there) {
    CarTrack track;
    GameObject& loop = track.Loop({{0, 0, 60.f}, {0, 0, 120.f}});
    CarAI& car = track.Car({}, 0.f, &loop, 0);
    car.transform().SetPosition({});
    // The zone reaches from 0.1 to 2.9 units ahead of the sensor (1.5 minus and plus half of 2.8)
    // and spans its height, so a ray straight ahead does pass through it.
    GameObject& zone =
        track.Tagged("Motor", layers::kTrigger, kSensor + Vec3{0, 0, 1.5f}, {2.6f, 1.8f, 2.8f});
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    track.Step();
    EXPECT_FALSE(car.isBraking);
    EXPECT_FALSE(car.avoidingNow());
    EXPECT_EQ(FrontTorque(car), 80.f);
}

}  // namespace
}  // namespace narik
