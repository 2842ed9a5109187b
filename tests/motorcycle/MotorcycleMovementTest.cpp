/*
 * Checks how the scooter's movement turns steering and throttle into wheel angle, torque, brake,
 * drag, lean, down-pressure and engine sound, and whether the whole stays stable on the road. A
 * test sets its inputs on RideTestRig, runs the engine for a while and reads the wheels, the body
 * and the movement's own values. Where a rule depends on speed, heldSpeed keeps the speed in place
 * so that the motor cannot shift it. Tests of stability, kerbs and stopping distance leave the
 * speed free, since the motion itself is the result. Exact limits are checked on static functions,
 * without physics.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "motorcycle/LampuMotorMalam.h"
#include "motorcycle/MotorcycleMovement.h"
#include "motorcycle/RideTestRig.h"
#include "platform/audio/AudioSource.h"

namespace narik {
namespace {

using test::RideTestRig;

// One sample: a speed in metres a second and the steering limit in degrees expected at it.
struct BandCase {
    float speed;
    float limit;
};

class MotorcycleSteeringBand : public ::testing::TestWithParam<BandCase> {};

// Both the limit and the wheel angle are eased toward their targets, so the test waits before
// reading them: two seconds from the start, then one more for the swing to the other side.
TEST_P(MotorcycleSteeringBand, full_input_turns_the_front_wheel_to_the_band_limit) {
    RideTestRig rig;
    rig.heldSpeed = GetParam().speed;
    rig.Launch(GetParam().speed);
    rig.Steer(1.f);
    rig.Run(2.f);
    EXPECT_NEAR(rig.m().d_MaxSteeringAngle, GetParam().limit, 0.05f);
    EXPECT_NEAR(rig.bike.frontWheel->steerAngle, GetParam().limit, 0.1f);
    rig.Steer(-1.f);
    rig.Run(1.f);
    EXPECT_NEAR(rig.bike.frontWheel->steerAngle, -GetParam().limit, 0.1f) << "left is the mirror of right";
}

// The samples lie 0.2 m/s to either side of each band edge, so small speed errors in the
// simulation cannot move one into the next band. The edges themselves are tested on
// SteeringBandLimit.
INSTANTIATE_TEST_SUITE_P(Speeds, MotorcycleSteeringBand,
                         ::testing::Values(BandCase{4.8f, 50.f}, BandCase{5.2f, 30.f}, BandCase{9.8f, 30.f},
                                           BandCase{10.2f, 15.f}, BandCase{14.8f, 15.f},
                                           BandCase{15.2f, 10.f}, BandCase{19.8f, 10.f}, BandCase{20.2f, 5.f},
                                           BandCase{30.f, 5.f}));

TEST(MotorcycleSteering, band_edges_belong_to_the_faster_band) {
    for (auto [speed, limit] : {std::pair{5.f, 30.f}, {10.f, 15.f}, {15.f, 10.f}, {20.f, 5.f}})
        EXPECT_EQ(MotorcycleMovement::SteeringBandLimit(speed), limit) << speed;
}

// At a standstill the band limit is 50 degrees, so a wheel angle between 0 and 10 after 0.05 s
// shows that the limit is still climbing.
TEST(MotorcycleSteering, the_limit_grows_from_zero_on_the_first_ride) {
    RideTestRig rig;
    rig.Steer(1.f);
    rig.Run(0.05f);
    EXPECT_GT(rig.bike.frontWheel->steerAngle, 0.f);
    EXPECT_LT(rig.bike.frontWheel->steerAngle, 10.f) << "full input turns the wheel only a little at first";
}

TEST(MotorcycleSteering, angle_easing_turns_the_short_way_round) {
    // The short way from 350 to 10 is +20, and half of it gives 360, which is not wrapped to 0.
    // The next line goes -20 the other way: 10 - 10 = 0.
    EXPECT_FLOAT_EQ(MotorcycleMovement::EaseAngle(350.f, 10.f, 0.5f), 360.f);
    EXPECT_FLOAT_EQ(MotorcycleMovement::EaseAngle(10.f, 350.f, 0.5f), 0.f);
    EXPECT_FLOAT_EQ(MotorcycleMovement::EaseAngle(0.f, -45.f, 1.f), -45.f);
    EXPECT_FLOAT_EQ(MotorcycleMovement::EaseAngle(0.f, 90.f, 2.f), 90.f) << "the factor is clamped to 1";
}

TEST(MotorcycleEngine, braking_while_rolling_forward_applies_the_full_brake_and_drag) {
    RideTestRig rig;
    rig.Launch(8.f);
    rig.Throttle(-1.f);
    rig.Run(0.1f);
    EXPECT_EQ(rig.rear().brakeTorque, rig.m().brakeForce);
    EXPECT_EQ(rig.rear().motorTorque, 0.f);
    EXPECT_EQ(rig.bike.body->drag(), rig.m().brakeDrag);
    EXPECT_TRUE(rig.m().lampuMotorMalam->lampuBelakangOn()) << "brake light";
    EXPECT_EQ(rig.bike.frontWheel->brakeTorque, 0.f) << "the front wheel is never braked";
}

TEST(MotorcycleEngine, holding_brake_at_a_standstill_reverses_at_a_fifth_and_cuts_out_below_minus_2) {
    RideTestRig rig;
    rig.Throttle(-1.f);
    rig.Run(0.05f);
    // Five times the torque below 10 m/s, times a fifth of the input: the plain motorForce, backwards.
    EXPECT_FLOAT_EQ(rig.rear().motorTorque, -rig.m().motorForce);
    EXPECT_EQ(rig.rear().brakeTorque, 0.f);
    rig.RunUntil([&] { return rig.m().velocityForward < -2.f; }, 10.f);
    ASSERT_LT(rig.m().velocityForward, -2.f) << "backs up";
    // One more frame lets the movement respond to the speed that has just passed -2.
    rig.Run(1.f / 60.f);
    EXPECT_EQ(rig.rear().motorTorque, 0.f) << "the reverse drive cuts out";
    EXPECT_EQ(rig.rear().brakeTorque, 0.f) << "and nothing brakes";
    // The brake input is still held here, so the bound of -3 shows that the reverse drive does not
    // push on beyond its cut-out.
    rig.Run(3.f);
    EXPECT_GT(rig.m().velocityForward, -3.f) << "it never runs away backwards";
}

TEST(MotorcycleEngine, throttle_while_rolling_backwards_brakes_first_then_drives) {
    RideTestRig rig;
    rig.Launch(-1.5f);
    rig.Throttle(1.f);
    // A single frame, because the braking phase is short: it ends as soon as the scooter stops
    // rolling backwards, and the same throttle then drives it.
    rig.Run(1.f / 60.f);
    EXPECT_EQ(rig.rear().brakeTorque, rig.m().brakeForce);
    EXPECT_EQ(rig.rear().motorTorque, 0.f);
    rig.Run(2.f);
    EXPECT_GT(rig.m().velocityForward, 1.f);
    EXPECT_EQ(rig.rear().brakeTorque, 0.f);
    EXPECT_EQ(rig.bike.body->drag(), 0.f);
}

TEST(MotorcycleEngine, coasting_holds_a_sixth_of_the_brake_and_keeps_the_drag) {
    RideTestRig rig;
    rig.Launch(8.f);
    // Braking comes first so that the drag is raised; coasting straight from the launch could not
    // show that the drag is left as it was.
    rig.Throttle(-1.f);
    rig.Run(0.1f);
    rig.Throttle(0.f);
    rig.Run(0.1f);
    EXPECT_FLOAT_EQ(rig.rear().brakeTorque, rig.m().brakeForce / 6.f);
    EXPECT_EQ(rig.rear().motorTorque, 0.f);
    EXPECT_FALSE(rig.m().lampuMotorMalam->lampuBelakangOn());
    EXPECT_EQ(rig.bike.body->drag(), rig.m().brakeDrag) << "coasting leaves the drag as braking set it";
}

// At throttle 0.6 the torque is 5 * 0.6 = 3 times motorForce just below 10 m/s and 0.6 times
// motorForce from exactly 10 on.
TEST(MotorcycleEngine, the_same_throttle_gives_five_times_the_torque_at_9_9_as_at_10) {
    RideTestRig rig;
    rig.Throttle(0.6f);
    rig.heldSpeed = 9.9f;
    rig.Run(0.2f);
    const float slow = rig.rear().motorTorque;
    rig.heldSpeed = 10.f;
    rig.Run(0.2f);
    const float fast = rig.rear().motorTorque;
    EXPECT_FLOAT_EQ(fast, rig.m().motorForce * 0.6f);
    EXPECT_FLOAT_EQ(slow, 5.f * fast);
}

TEST(MotorcycleLean, below_1_mps_the_body_rests_at_5_degrees_left_whatever_the_steering) {
    RideTestRig rig;
    rig.Steer(1.f);
    rig.Run(3.f);
    EXPECT_NEAR(rig.m().d_LayingAmmount, 5.f, 0.05f);
    // DeltaAngle turns the roll into a signed angle. Positive is a lean to the left, so a lean to
    // the right reads as negative in the next test.
    EXPECT_NEAR(math::DeltaAngle(0.f, rig.bike.root->transform().eulerAngles().z), 5.f, 0.5f);
    EXPECT_LT(Vec3::Distance(rig.m().ikKakiKiri->position(), rig.m().posisiKakiBerhenti->position()), 0.01f)
        << "the left foot is on the ground";
}

TEST(MotorcycleLean, steering_right_at_speed_leans_right_and_the_foot_goes_up) {
    RideTestRig rig;
    rig.heldSpeed = 8.f;
    rig.Launch(8.f);
    rig.Steer(1.f);
    rig.Run(2.f);
    const float roll = math::DeltaAngle(0.f, rig.bike.root->transform().eulerAngles().z);
    EXPECT_NEAR(roll, -rig.m().maxLayingAngle, 1.5f);
    EXPECT_LT(Vec3::Distance(rig.m().ikKakiKiri->position(), rig.m().posisiKakiJalan->position()), 0.01f);
    rig.Steer(0.f);
    rig.Run(2.f);
    EXPECT_NEAR(math::DeltaAngle(0.f, rig.bike.root->transform().eulerAngles().z), 0.f, 0.5f)
        << "straightens up";
}

// Off the ground and without gravity, the down-pressure is the only thing that moves the body down.
float SinkRateWithHeldSpeed(float speed) {
    RideTestRig rig;
    rig.bike.body->SetUseGravity(false);
    rig.bike.body->SetPosition({0, 5.f, 0}, true);
    rig.heldSpeed = speed;
    rig.heldAlongZ = true;
    rig.bike.body->SetVelocity({0, 0, speed});
    // A first stretch runs before the starting velocity is read, so that whatever happens while
    // the rig settles stays out of the measurement.
    rig.Run(0.1f);
    const float vy = rig.bike.body->velocity().y;
    // The steps really taken are counted, because 0.2 s should hold ten steps of 0.02 s, and one
    // more or fewer would shift the rate by about a tenth.
    const int steps = rig.physicsSteps;
    rig.Run(0.2f);
    return (rig.bike.body->velocity().y - vy) / (static_cast<float>(rig.physicsSteps - steps) * 0.02f);
}

TEST(MotorcycleDownPressure, starts_above_5_mps_in_proportion_to_the_speed) {
    EXPECT_EQ(SinkRateWithHeldSpeed(5.f), 0.f) << "none at exactly 5 m/s";
    RideTestRig reference;
    // Force over mass is acceleration, here for each m/s of speed. At 8 m/s the body should
    // therefore gain 8 times this value downwards, within 2 percent.
    const float perMps = reference.m().downPressureForce / reference.bike.body->mass();
    EXPECT_NEAR(SinkRateWithHeldSpeed(8.f), -8.f * perMps, 0.02f * 8.f * perMps);
    EXPECT_NEAR(SinkRateWithHeldSpeed(20.f), -20.f * perMps, 0.02f * 20.f * perMps);
}

TEST(MotorcycleEngine, engine_sound_plays_while_ridden_and_pitches_with_speed_up_to_max) {
    RideTestRig rig;
    ASSERT_NE(rig.m().audioEngine, nullptr);
    // The default rig is already being ridden, so the engine sounds before any throttle is given.
    EXPECT_TRUE(rig.m().audioEngine->isPlaying());
    rig.heldSpeed = 10.f;
    rig.Launch(10.f);
    rig.Run(0.2f);
    EXPECT_NEAR(rig.m().audioEngine->pitch, 1.1f, 0.01f);
    rig.heldSpeed = 30.f;
    rig.Run(0.2f);
    EXPECT_FLOAT_EQ(rig.m().audioEngine->pitch, rig.m().maxPitch) << "tops out without limiting the speed";
    rig.m().SetActiveMotor(false);
    EXPECT_FALSE(rig.m().audioEngine->isPlaying());
}

// Riding stays upright and on its tyres at every speed, straight and at full steering.
class MotorcycleStability : public ::testing::TestWithParam<float> {};

TEST_P(MotorcycleStability, full_steering_leans_without_toppling_or_leaving_the_ground) {
    RideTestRig rig;
    rig.Throttle(1.f);
    // The speed is reached under throttle and not set directly, so the scooter enters the turn
    // with its wheels and springs already settled into riding.
    rig.RunUntil([&] { return rig.Speed() >= GetParam(); }, 30.f);
    rig.Throttle(0.3f);
    rig.Steer(1.f);
    // The y of the up vector is the cosine of the tilt, so its lowest value marks the worst tilt,
    // whichever way it goes. The check below allows three degrees more than the full lean.
    float minUp = 1.f;
    int airborne = 0;
    for (int i = 0; i < 180; ++i) {
        rig.Run(1.f / 60.f);
        minUp = std::min(minUp, rig.bike.root->transform().up().y);
        // Adds 1 for a frame in which at least one tyre is off the ground; two such frames out of
        // 180 are accepted.
        airborne += !(rig.bike.frontWheel->isGrounded() && rig.bike.backWheel->isGrounded());
    }
    EXPECT_GT(minUp, std::cos((rig.m().maxLayingAngle + 3.f) * math::kDeg2Rad));
    EXPECT_LT(airborne, 3);
    EXPECT_NEAR(rig.bike.root->transform().position().y, 0.f, 0.1f);
    EXPECT_LT(std::fabs(math::DeltaAngle(0.f, rig.bike.root->transform().eulerAngles().x)), 5.f)
        << "no wheelie";
}

INSTANTIATE_TEST_SUITE_P(Speeds, MotorcycleStability, ::testing::Values(3.f, 8.f, 14.f, 20.f, 25.f));

// Over a kerb at town speed: up from a yard onto a pavement, off it onto the road, as a rider
// cutting through does. The scooter flies a little and lands nose first; it must come down on its
// tyres and ride on, not sink its wheels through the road and sit on its belly.
class MotorcycleKerbLanding : public ::testing::TestWithParam<float> {};

TEST_P(MotorcycleKerbLanding, rides_on_after_jumping_a_pavement) {
    RideTestRig rig;
    GameObject& pavement = rig.engine.CreateObject("Pavement");
    // Half the height of 0.15 puts the box's underside on the ground. Along the ride it reaches
    // from z 10.75 to 13.25.
    pavement.transform().SetPosition({0.f, 0.075f, 12.f});
    pavement.AddComponent<BoxCollider>(Vec3{6.f, 0.15f, 2.5f});
    rig.Launch(GetParam());
    rig.Throttle(0.15f);
    // The wait can also end on its time limit, so the position is checked again below. At 6 m/s
    // the 20 m take about 3.3 of the 4 seconds.
    rig.RunUntil([&] { return rig.bike.root->transform().position().z > 20.f; }, 4.f);
    rig.Run(1.f);
    const Transform& body = rig.bike.root->transform();
    EXPECT_GT(body.position().z, 20.f) << "rode on past the pavement";
    EXPECT_GT(body.position().y, -0.08f) << "not sunk into the road";
    EXPECT_TRUE(rig.bike.frontWheel->isGrounded() && rig.bike.backWheel->isGrounded());
    EXPECT_GT(rig.Speed(), 3.f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, MotorcycleKerbLanding, ::testing::Values(6.f, 10.f, 13.f));

}  // namespace
}  // namespace narik

namespace narik {
namespace {

// A 110-150 cc scooter on a dry road needs 13-15 m to stop from 50 km/h (about 0.7 g): the street's
// scooter must not stop like a car with racing tyres, nor coast on like a bicycle.
TEST(MotorcycleBraking, the_street_scooter_stops_from_50_kmh_in_13_to_15_metres) {
    RideTestRig rig;
    // About 13.9 m/s. Stopping from there in 13 to 15 m means v * v / (2 * d), or roughly 7.4 to
    // 6.4 m/s of slowing each second.
    constexpr float kFiftyKmh = 50.f / 3.6f;
    rig.Throttle(1.f);
    rig.RunUntil([&] { return rig.Speed() >= kFiftyKmh; }, 30.f);
    ASSERT_GE(rig.Speed(), kFiftyKmh);
    const Vec3 from = rig.bike.root->transform().position();
    rig.Throttle(-1.f);
    // Stops measuring just before standstill, since a brake held any longer turns into reverse and
    // would change the distance.
    rig.RunUntil([&] { return rig.m().velocityForward <= 0.05f; }, 10.f);
    Vec3 travelled = rig.bike.root->transform().position() - from;
    // Height is left out, so bobbing on the springs does not count as distance.
    travelled.y = 0.f;
    EXPECT_GE(travelled.Length(), 13.f);
    EXPECT_LE(travelled.Length(), 15.f);
}

// Only a steering angle strictly inside half a degree either way rolls the body back upright.
TEST(MotorcycleLean, only_steering_strictly_within_half_a_degree_is_straight) {
    // 0.5 is exact in a float, so the cases at plus and minus 0.5 really test the edge and not a
    // rounded neighbour.
    const struct {
        float degrees;
        bool straight;
    } cases[] = {{-0.5f, false}, {-0.49f, true}, {0.f, true}, {0.49f, true}, {0.5f, false}, {3.f, false}};
    for (const auto& c : cases)
        EXPECT_EQ(MotorcycleMovement::SteersStraight(c.degrees), c.straight) << c.degrees;
}

// The handlebar model takes the steering angle about its own y axis; its other two angles stay. So
// on the street's motorcycle, which sets the axis, and by default, where a scene leaves it alone.
class MotorcycleHandlebar : public ::testing::TestWithParam<bool> {};

TEST_P(MotorcycleHandlebar, turns_about_its_own_y_axis) {
    RideTestRig rig;
    Transform* handle = rig.m().handle;
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(rig.m().axisYangBelok, MotorcycleMovement::BelokAxis::y);
    if (GetParam()) {
        GameObject& bare = rig.engine.CreateObject("bare motorcycle");
        // Made inactive before the component is added, so that a movement without wheels or body
        // never starts running; only its default axis is read.
        bare.SetActive(false);
        rig.m().axisYangBelok = bare.AddComponent<MotorcycleMovement>().axisYangBelok;
    }
    const Vec3 before = handle->localEulerAngles();
    rig.heldSpeed = 8.f;
    rig.Launch(8.f);
    rig.Steer(1.f);
    rig.Run(1.f);
    const Vec3 after = handle->localEulerAngles();
    // Without a real turn the comparisons below would pass on a handlebar that never moved.
    ASSERT_GT(std::fabs(rig.m().d_CurrentSteeringAngle), 5.f);
    // Compared through DeltaAngle because the same direction can be written in two ways, such as
    // 350 and -10.
    EXPECT_NEAR(math::DeltaAngle(after.y, rig.m().d_CurrentSteeringAngle), 0.f, 0.05f);
    EXPECT_NEAR(math::DeltaAngle(after.x, before.x), 0.f, 0.05f);
    EXPECT_NEAR(math::DeltaAngle(after.z, before.z), 0.f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(MotorcycleSteering, MotorcycleHandlebar, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "by_default" : "on_the_street_motorcycle";
                         });

}  // namespace
}  // namespace narik
