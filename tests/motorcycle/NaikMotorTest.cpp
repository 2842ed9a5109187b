/*
 * Checks getting on and off the scooter in a full ride scene, from the button that appears within
 * reach to the parked scooter afterwards. Mounting makes the player a child of the motorcycle and
 * swaps figure, controls, screen and camera; getting off reverses this and starts a timed braking.
 * Tests tap the on-screen buttons and inject keys, then run frames so that the scene can respond.
 * Getting off is by tap at low speed, or by calling TurunButton directly, which works at any
 * speed. ButtonMotor is tested last as a second source of riding input beside the keyboard.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "motorcycle/ButtonMotor.h"
#include "motorcycle/LampuMotorMalam.h"
#include "motorcycle/RideSceneFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/FreeLookCamera.h"
#include "player/Cinetouch.h"
#include "player/PlayerMovement.h"

namespace narik {
namespace {

using test::RideSceneFixture;

TEST(NaikMotor, the_get_on_button_shows_only_while_the_motorcycle_is_in_reach) {
    RideSceneFixture s;
    EXPECT_FALSE(s.naik->enterButton->activeSelf());
    s.StepUpToMotor();
    EXPECT_TRUE(s.naik->enterButton->activeSelf());
    EXPECT_EQ(s.naik->buttonMotor->motor, s.movement);
    // Six metres to the side in the motorcycle's own frame, out of reach; the frames that follow
    // let the scene notice.
    s.player->transform().SetPosition(s.motor->transform().TransformPoint({6.f, 0.f, 0.f}));
    s.Run(0.2f);
    EXPECT_FALSE(s.naik->enterButton->activeSelf());
    EXPECT_EQ(s.naik->buttonMotor->motor, nullptr);
    EXPECT_FALSE(s.naik->motornya);
}

TEST(NaikMotor, mounting_and_dismounting_swap_controls_camera_and_keep_the_players_offset) {
    RideSceneFixture s;
    s.StepUpToMotor();
    ASSERT_TRUE(s.Tap(s.naik->enterButton));
    Transform& motor = s.motor->transform();
    // The walking figure and the seated rider are separate objects, and each swap hides one and
    // shows the other.
    GameObject* walker = &s.naik->playerMovement->anim->gameObject();
    GameObject* rider = s.naik->playerInMotor.get();
    ASSERT_NE(rider, nullptr);
    auto* capsule = s.motor->GetComponent<CapsuleCollider>();

    EXPECT_TRUE(s.naik->d_IsNaikMotor);
    EXPECT_EQ(s.player->transform().parent(), &motor);
    EXPECT_TRUE(rider->activeSelf());
    EXPECT_FALSE(walker->activeSelf());
    EXPECT_TRUE(s.naik->motorUi->activeSelf());
    EXPECT_FALSE(s.naik->playerUi->activeSelf());
    // While mounted the player sits inside the motorcycle as its child, so the capsule leaves out
    // the player's layers to keep the two from pushing each other apart.
    EXPECT_EQ(capsule->excludeLayers(), s.naik->layerPlayer);
    EXPECT_FALSE(s.naik->playerMovement->enabled());
    EXPECT_TRUE(s.movement->motorIsActive);
    EXPECT_TRUE(s.naik->cinetouch->recenterCameraLook);
    EXPECT_EQ(s.naik->cineCam->follow(), &motor);
    EXPECT_EQ(s.naik->cineCam->lookAt(), motor.Find("LookAt"));

    // Ride off, turn a little, stop.
    const Vec3 start = motor.position();
    s.input.InjectKey(Key::UpArrow, true);
    s.input.InjectKey(Key::RightArrow, true);
    s.Run(0.3f);
    s.input.InjectKey(Key::RightArrow, false);
    s.Run(2.f);
    s.input.InjectKey(Key::UpArrow, false);
    s.input.InjectKey(Key::DownArrow, true);
    // Braking down to a standstill, then letting go before the brake turns into reverse.
    ASSERT_TRUE(s.RunUntil([&] { return s.movement->velocityForward < 0.1f; }, 10.f));
    s.input.InjectKey(Key::DownArrow, false);
    ASSERT_TRUE(s.RunUntil([&] { return s.body->velocity().Length() < 0.2f; }, 10.f));
    s.Run(0.1f);
    // The ride has to lead well away from the start, or a player left behind could still pass the
    // checks on getting off.
    ASSERT_GT(Vec3::Distance(motor.position(), start), 8.f) << "the motorcycle went somewhere";
    ASSERT_TRUE(s.Tap(s.naik->turunButton));

    EXPECT_FALSE(s.naik->d_IsNaikMotor);
    EXPECT_EQ(s.player->transform().parent(), nullptr);
    EXPECT_FALSE(rider->activeSelf());
    EXPECT_TRUE(walker->activeSelf());
    EXPECT_FALSE(s.naik->motorUi->activeSelf());
    EXPECT_TRUE(s.naik->playerUi->activeSelf());
    EXPECT_EQ(capsule->excludeLayers(), s.naik->layerNothing);
    EXPECT_TRUE(s.naik->playerMovement->enabled());
    EXPECT_FALSE(s.movement->motorIsActive);
    EXPECT_FALSE(s.naik->cinetouch->recenterCameraLook);
    EXPECT_EQ(s.naik->cineCam->follow(), &s.player->transform());
    EXPECT_EQ(s.naik->cineCam->lookAt(), s.player->transform().Find("LookAt"));
    EXPECT_NEAR(s.player->transform().up().y, 1.f, 1e-4f) << "stands up straight off a leaning motorcycle";
    EXPECT_TRUE(s.naik->enterButton->activeSelf()) << "can get straight back on";
}

// A ride along the test street and back to a standstill, for the tests of getting off.
void RideAndStop(RideSceneFixture& s) {
    s.input.InjectKey(Key::UpArrow, true);
    s.Run(2.f);
    s.input.InjectKey(Key::UpArrow, false);
    s.input.InjectKey(Key::DownArrow, true);
    // The ASSERT macros need a function returning void, so the helper reports failures through
    // them and has no result of its own.
    ASSERT_TRUE(s.RunUntil([&] { return s.movement->velocityForward < 0.1f; }, 10.f));
    s.input.InjectKey(Key::DownArrow, false);
    ASSERT_TRUE(s.RunUntil([&] { return s.body->velocity().Length() < 0.2f; }, 10.f));
}

// Gives the distance in degrees from the parked lean, across the wrap as well: a roll of 358 is 7
// degrees away from 5.
float RollFromStandingLean(const RideSceneFixture& s) {
    constexpr float kStandingLean = 5.f;  // to the left, on the side stand
    return std::fabs(math::DeltaAngle(kStandingLean, s.motor->transform().eulerAngles().z));
}

// Off again after a ride, the player stands beside the seat where it got on; nothing pushes it
// away a second later; and the same after a second ride: the parked scooter stands on its side
// stand instead of falling over and carrying the next rider at a wrong offset.
TEST(NaikMotor, after_a_ride_the_player_gets_off_where_it_got_on_relative_to_the_motorcycle) {
    RideSceneFixture s;
    s.StepUpToMotor();
    Transform& motor = s.motor->transform();
    // Kept in the motorcycle's own frame, because the motorcycle moves and may turn during the
    // ride, so world positions could not be compared.
    const Vec3 offset = motor.InverseTransformPoint(s.player->transform().position());
    for (int ride = 1; ride <= 2; ++ride) {
        ASSERT_TRUE(s.Tap(s.naik->enterButton)) << "ride " << ride;
        RideAndStop(s);
        ASSERT_TRUE(s.Tap(s.naik->turunButton)) << "ride " << ride;
        const Vec3 at = motor.InverseTransformPoint(s.player->transform().position());
        EXPECT_NEAR(at.x, offset.x, 0.05f) << "ride " << ride;
        EXPECT_NEAR(at.z, offset.z, 0.05f) << "ride " << ride;
        // Taken right after getting off, so that a slow push by the motorcycle's colliders shows
        // up as drift during the next second.
        const Vec3 standing = s.player->transform().position();
        s.Run(1.f);
        EXPECT_LT(Vec3::Distance(s.player->transform().position(), standing), 0.02f)
            << "ride " << ride << ": a second after getting off the player still stands there";
        EXPECT_LT(RollFromStandingLean(s), 2.f) << "ride " << ride;
    }
}

TEST(NaikMotor, a_parked_scooter_stands_on_its_side_stand_for_a_minute_and_after_a_gentle_push) {
    RideSceneFixture s;
    s.Mount();
    RideAndStop(s);
    ASSERT_TRUE(s.Tap(s.naik->turunButton));
    s.Run(60.f);
    EXPECT_LT(RollFromStandingLean(s), 2.f) << "a minute after getting off";
    // The cosine of 5 degrees is about 0.996. Unlike the roll check, this also notices a tilt
    // forwards or backwards.
    EXPECT_NEAR(s.motor->transform().up().y, std::cos(5.f * math::kDeg2Rad), 0.01f);
    // A passer-by's nudge sideways.
    s.body->SetVelocity(s.motor->transform().right() * 0.6f);
    s.Run(5.f);
    EXPECT_LT(RollFromStandingLean(s), 2.f) << "after a gentle push";
}

struct TurunCase {
    float speed;
    bool shown;
};

TEST(NaikMotor, the_get_off_button_hides_at_3_mps_and_above) {
    RideSceneFixture s;
    s.Mount();
    float held = 0.f;
    // The handler reads held by reference at each physics step, so the loop below changes the
    // speed just by writing to it.
    s.engine.AddStageHandler(FrameStage::PhysicsStep, [&] {
        // Straight ahead (+Z, as it stands): the speed is then exactly `held` whatever the springs do.
        s.body->SetVelocity({0, s.body->velocity().y, held});
    });
    // The last case slows down again, to show that the button comes back after having been hidden.
    for (TurunCase c : {TurunCase{2.9f, true}, {3.0f, false}, {8.f, false}, {1.f, true}}) {
        held = c.speed;
        s.Run(0.1f);
        EXPECT_EQ(s.naik->turunButton->activeSelf(), c.shown) << c.speed;
    }
}

TEST(NaikMotor, getting_off_at_speed_brakes_the_motorcycle_for_durasiStopMotor) {
    RideSceneFixture s;
    s.Mount();
    s.input.InjectKey(Key::UpArrow, true);
    ASSERT_TRUE(s.RunUntil([&] { return s.body->velocity().Length() > 8.f; }, 10.f));
    s.input.InjectKey(Key::UpArrow, false);
    // Called directly because the button is hidden at 3 m/s and above, so it could not be tapped
    // here.
    s.naik->TurunButton();  // as a crash does, at any speed
    WheelCollider& rear = *s.movement->backWheel;
    float braking = 0.f;
    // The frames are added up to time the braking, and the limit of 3 seconds ends the loop if the
    // flag never clears. The result may differ from durasiStopMotor by two and a half frames,
    // about 0.04 s.
    while (s.movement->d_SudahTurun && braking < 3.f) {
        EXPECT_TRUE(s.movement->lampuMotorMalam->lampuBelakangOn());
        EXPECT_EQ(rear.brakeTorque, s.movement->brakeForce);
        EXPECT_EQ(rear.motorTorque, 0.f);
        EXPECT_EQ(s.body->drag(), s.movement->brakeDrag);
        s.Run(1.f / 60.f);
        braking += 1.f / 60.f;
    }
    EXPECT_NEAR(braking, s.movement->durasiStopMotor, 2.5f / 60.f);
    s.Run(1.f / 60.f);
    EXPECT_FALSE(s.movement->lampuMotorMalam->lampuBelakangOn())
        << "the light goes off when the braking ends";
    EXPECT_EQ(rear.brakeTorque, s.movement->brakeForce) << "the parked motorcycle stays braked";
    s.Run(3.f);
    EXPECT_LT(s.body->velocity().Length(), 0.2f);
}

TEST(NaikMotor, getting_back_on_during_the_dismount_braking_stops_it) {
    RideSceneFixture s;
    s.Mount();
    s.naik->TurunButton();
    // Short enough that the braking is still under way, which the next line makes sure of before
    // the player gets back on.
    s.Run(0.3f);
    ASSERT_TRUE(s.movement->d_SudahTurun);
    ASSERT_TRUE(s.Tap(s.naik->enterButton));
    EXPECT_TRUE(s.naik->d_IsNaikMotor);
    EXPECT_FALSE(s.movement->d_SudahTurun);
    // Clearing the flag is not enough: a routine left running could go on braking under the new
    // rider.
    EXPECT_FALSE(s.movement->IsRoutineRunning("TurunDariMotor"));
}

TEST(ButtonMotor, a_held_riding_button_overrides_the_keyboard_until_released) {
    RideSceneFixture s;
    s.Mount();
    ButtonMotor& b = *s.naik->buttonMotor;
    // The keyboard axis and the button pull in opposite directions, so the sign of verticalInput
    // tells which of them was used.
    s.input.InjectAxis("Vertical", -1.f);
    b.InputVertical(1.f);
    b.TombolVerPressed(true);
    s.Run(0.2f);
    EXPECT_EQ(s.movement->verticalInput, 1.f);
    EXPECT_GT(s.movement->backWheel->motorTorque, 0.f);
    b.InputVertical(0.f);
    b.TombolVerPressed(false);
    s.Run(0.1f);
    EXPECT_EQ(s.movement->verticalInput, -1.f) << "the keyboard is read again";
}

}  // namespace
}  // namespace narik
