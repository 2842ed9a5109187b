/*
 * Plays a short ride through a virtual SDL controller to show that its stick, triggers and button
 * reach the game. Each stage needs the one before it: the walk brings up the enter button, X gets
 * on, the right trigger moves the scooter, and it must stand nearly still before X is pressed
 * again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "motorcycle/RideSceneFixture.h"
#include "platform/input/VirtualGamepad.h"
#include "platform/math/Quat.h"
#include "player/PlayerMovement.h"

namespace narik {
namespace {

using test::RideSceneFixture;

// Drops the height, so a difference in level does not shorten the stick's tilt.
Vec3 Flat(Vec3 v) { return {v.x, 0.f, v.z}; }

// A pad SDL sees as plugged in, and nothing else: the left stick walks to the scooter, X gets on, the
// right trigger rides, the left trigger brakes, X gets off.
TEST(GamepadRide, walk_mount_ride_and_dismount_with_a_game_controller) {
    RideSceneFixture s;
    std::unique_ptr<VirtualGamepad> pad = VirtualGamepad::Attach();
    if (!pad) GTEST_SKIP() << "SDL offers no virtual game controller here";
    // The pad is pumped before the frame, so the frame runs on the state just set.
    auto frame = [&] {
        pad->Pump(s.input);
        s.engine.Frame(s.kFrame);
    };
    // One frame down and one up, so the next press starts from a released button.
    auto press = [&](GamepadButton b) {
        pad->SetButton(b, true);
        frame();
        pad->SetButton(b, false);
        frame();
    };
    // Gives SDL and the game a few frames to announce and open the pad.
    for (int i = 0; i < 10; ++i) frame();
    ASSERT_TRUE(s.input.gamepadConnected()) << "SDL announced the pad and the game opened it";

    // Walk: tilt the stick toward the seat's side, as seen from the camera.
    const Transform* camera = s.naik->playerMovement->cam;
    ASSERT_NE(camera, nullptr);
    for (float t = 0; t < 20.f && !s.naik->enterButton->activeInHierarchy(); t += s.kFrame) {
        const Transform& motor = s.motor->transform();
        const Vec3 to = Flat(motor.position() - motor.right() * 0.9f - s.player->transform().position());
        // Turning by minus the camera's yaw makes a world direction into a stick direction. With
        // the camera at 90 degrees, a target along +x becomes (0, 0, 1), the stick pushed straight
        // forward.
        const Vec3 local = Quat::Euler(0, -camera->eulerAngles().y, 0) * to.Normalized();
        pad->SetAxis(GamepadAxis::LeftX, local.x);
        pad->SetAxis(GamepadAxis::LeftY, local.z);
        frame();
    }
    pad->SetAxis(GamepadAxis::LeftX, 0.f);
    pad->SetAxis(GamepadAxis::LeftY, 0.f);
    ASSERT_TRUE(s.naik->enterButton->activeInHierarchy()) << "walked up to the scooter with the stick";

    press(GamepadButton::West);
    ASSERT_TRUE(s.naik->d_IsNaikMotor) << "X got on";
    // The same button gets on and off, so one press taken twice would end the ride here.
    EXPECT_TRUE(s.naik->turunButton->activeInHierarchy()) << "and did not get straight off again";

    const Vec3 start = s.motor->transform().position();
    pad->SetAxis(GamepadAxis::RightTrigger, 1.f);
    for (int i = 0; i < 180; ++i) frame();
    pad->SetAxis(GamepadAxis::RightTrigger, 0.f);
    EXPECT_GT(Vec3::Distance(s.motor->transform().position(), start), 8.f) << "the trigger rode it";
    pad->SetAxis(GamepadAxis::LeftTrigger, 1.f);
    for (float t = 0; t < 10.f && s.movement->velocityForward > 0.1f; t += s.kFrame) frame();
    pad->SetAxis(GamepadAxis::LeftTrigger, 0.f);
    // The brake stops on the forward speed alone; the body then gets up to 10 s to come to rest in
    // every direction.
    for (float t = 0; t < 10.f && s.body->velocity().Length() > 0.2f; t += s.kFrame) frame();
    ASSERT_LT(s.body->velocity().Length(), 0.2f) << "the left trigger braked to a stop";

    press(GamepadButton::West);
    EXPECT_FALSE(s.naik->d_IsNaikMotor) << "X got off";
}

}  // namespace
}  // namespace narik
