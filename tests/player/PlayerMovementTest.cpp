/*
 * Drives the on-foot player with injected touches and keys in a ride scene built afresh for each
 * test, and compares speed, state, facing, footstep volume and contact behaviour with fixed
 * numbers. A test injects input, lets Run step the frames that consume it, and then reads the
 * walker or its transform. An injected key or touch stays down until the test releases it, so the
 * order of injections and runs is part of what is tested. Several tests first place the player on
 * open road so that nothing blocks the measured distance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "motorcycle/RideSceneFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/FixedJoystick.h"
#include "platform/physics/BoxCollider.h"
#include "player/PlayerMovement.h"

namespace narik {
namespace {

using test::RideSceneFixture;

// One input combination and the ground speed it must give. The name becomes part of the test's
// name, so it has to be unique and made of letters, digits and underscores.
struct WalkCase {
    std::string name;
    Vec2 stick;  // share of the ring's radius; zero leaves the stick alone
    bool up, right, shift;
    float speed;
};

// Only the TEST_P below uses this class. The plain TEST cases share its name but run without a
// parameter, and the table's cases are listed under the prefix Inputs.
class PlayerWalking : public ::testing::TestWithParam<WalkCase> {};

// Ground speed over one second, after a second to get going.
TEST_P(PlayerWalking, moves_at_walking_or_sprinting_speed) {
    const WalkCase& c = GetParam();
    RideSceneFixture s;
    PlayerMovement& walker = *s.player->GetComponent<PlayerMovement>();
    s.player->transform().SetPosition({4.f, 0.f, -15.f});  // open road ahead
    if (c.stick.Length() > 0.f) {
        RectTransform* ring = walker.joystick->GetComponent<RectTransform>();
        UiRect r = ring->screenRect();
        // The finger lands on the ring's centre and moves a frame later, so the joystick sees a
        // press followed by a drag. On a ring 200 pixels high, a stick of 0.94 is a drag of 94
        // pixels.
        s.input.InjectTouch(1, TouchAction::Down, r.center());
        s.Run(1.f / 60.f);
        s.input.InjectTouch(1, TouchAction::Move,
                            r.center() + Vec2{c.stick.x * r.width, c.stick.y * r.height} * 0.5f);
    }
    if (c.up) s.input.InjectKey(Key::UpArrow, true);
    if (c.right) s.input.InjectKey(Key::RightArrow, true);
    if (c.shift) s.input.InjectKey(Key::LeftShift, true);
    s.Run(1.f);
    Vec3 from = s.player->transform().position();
    s.Run(1.f);
    Vec3 moved = s.player->transform().position() - from;
    // Height is dropped so that settling onto the road does not count as walking.
    moved.y = 0.f;
    EXPECT_NEAR(moved.Length(), c.speed, 0.1f);
    EXPECT_EQ(walker.state,
              c.speed > 6.f ? PlayerMovement::PlayerState::sprint : PlayerMovement::PlayerState::walk);
}

// The cases at 0.94 and 0.96 bracket the tilt at which walking becomes sprinting. The off-axis
// tilt has length 1, and two arrow keys must not add up: unnormalised they would give about 5 ×
// 1.41 = 7.1 instead of 5.
INSTANTIATE_TEST_SUITE_P(
    Inputs, PlayerWalking,
    ::testing::Values(
        WalkCase{"stick_at_0_94_walks", {0.f, 0.94f}, false, false, false, 5.f},
        WalkCase{"stick_at_0_96_sprints", {0.f, 0.96f}, false, false, false, 8.f},
        WalkCase{"stick_full_tilt_off_axis_sprints_no_faster", {0.5f, 0.866f}, false, false, false, 8.f},
        WalkCase{"half_stick_walks_at_full_walking_speed", {0.f, 0.5f}, false, false, false, 5.f},
        WalkCase{"arrow_key_walks", {}, true, false, false, 5.f},
        WalkCase{"arrow_key_with_shift_sprints", {}, true, false, true, 8.f},
        WalkCase{"diagonal_keys_walk_no_faster", {}, true, true, false, 5.f},
        WalkCase{"half_stick_with_shift_sprints", {0.f, 0.5f}, false, false, true, 8.f}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

TEST(PlayerWalking, releasing_shift_walks_that_frame_even_with_the_stick_at_full_tilt) {
    RideSceneFixture s;
    PlayerMovement& walker = *s.player->GetComponent<PlayerMovement>();
    UiRect r = walker.joystick->GetComponent<RectTransform>()->screenRect();
    s.input.InjectTouch(1, TouchAction::Down, r.center() + Vec2{0, r.height * 0.5f});
    s.input.InjectKey(Key::LeftShift, true);
    s.Run(0.2f);
    ASSERT_TRUE(walker.isRunning());
    s.input.InjectKey(Key::LeftShift, false);
    // Exactly one frame, because the forced walk lasts no longer: the finger is still at the rim,
    // and the next frame sprints again.
    s.Run(1.f / 60.f);
    EXPECT_FALSE(walker.isRunning());
    s.Run(1.f / 60.f);
    EXPECT_TRUE(walker.isRunning()) << "from the next frame the stick decides again";
}

TEST(PlayerWalking, standing_still_keeps_the_facing_and_fades_the_footsteps_out) {
    RideSceneFixture s;
    PlayerMovement& walker = *s.player->GetComponent<PlayerMovement>();
    s.input.InjectKey(Key::RightArrow, true);
    s.Run(1.f);
    EXPECT_NEAR(walker.audioWalk->volume, walker.maximumVolumeWalk, 1e-5f);
    EXPECT_TRUE(walker.audioWalk->isPlaying());
    const float yaw = s.player->transform().eulerAngles().y;
    s.input.InjectKey(Key::RightArrow, false);
    // The two checks bracket the fade: still audible after 0.2 s, silent and stopped after 0.3 s.
    s.Run(0.2f);
    EXPECT_GT(walker.audioWalk->volume, 0.f);
    s.Run(0.1f);
    EXPECT_EQ(walker.audioWalk->volume, 0.f);
    EXPECT_FALSE(walker.audioWalk->isPlaying());
    EXPECT_NEAR(s.player->transform().eulerAngles().y, yaw, 0.5f);
    // The bound is a downward speed of 2 plus one frame of gravity, about 2.16. Gravity added up
    // over the whole run would go far beyond it.
    EXPECT_GE(walker.velocity.y, -2.f - 9.81f / 60.f - 1e-4f) << "no fall speed piles up on the ground";
}

TEST(PlayerWalking, a_body_the_walker_bumps_is_held_still_for_a_tenth_of_a_second) {
    RideSceneFixture s;
    s.player->transform().SetPosition({4.f, 0.f, -15.f});
    s.Run(0.2f);
    // Two metres ahead of the walker, as the camera sees ahead.
    const float camYaw = s.player->GetComponent<PlayerMovement>()->cam->eulerAngles().y;
    GameObject& crate = s.engine.CreateObject("Crate");
    // The up arrow walks the way the camera looks, so the offset is turned by the camera's yaw to
    // put the crate in the walker's path.
    Vec3 at = s.player->transform().position() + Quat::Euler(0, camYaw, 0) * Vec3{0, 0.5f, 2.f};
    crate.transform().SetPosition(at);
    crate.AddComponent<BoxCollider>(Vec3{1.f, 1.f, 1.f});
    auto& body = crate.AddComponent<Rigidbody>(40.f);
    s.Run(0.5f);
    s.input.InjectKey(Key::UpArrow, true);
    ASSERT_TRUE(s.RunUntil([&] { return body.isKinematic(); }, 2.f)) << "touched";
    s.input.InjectKey(Key::UpArrow, false);
    // Released when the first contact's wait ends, even if later contacts are still waiting.
    float held = 0.f;
    // The one-second cap ends the loop even if the body is never released; the checks below then
    // fail instead of the test hanging.
    while (body.isKinematic() && held < 1.f) {
        s.Run(1.f / 60.f);
        held += 1.f / 60.f;
    }
    EXPECT_NEAR(held, 0.1f, 1.5f / 60.f);
    EXPECT_FALSE(body.isKinematic());
}

// The walker sets off at once in the direction pushed, while its body turns after it with a
// smoothing time of 0.2 s: about three fifths of a right-angle turn after 0.2 s (a critically
// damped turn covers 1 - 3/e² of the way in one smoothing time).
TEST(PlayerWalking, walks_at_once_along_the_pushed_direction_while_the_body_turns_after_it) {
    RideSceneFixture s;
    PlayerMovement& walker = *s.player->GetComponent<PlayerMovement>();
    EXPECT_FLOAT_EQ(walker.turnLerpTime, 0.2f);
    s.player->transform().SetPosition({4.f, 0.f, -15.f});
    s.Run(0.5f);
    const float camYaw = walker.cam ? walker.cam->eulerAngles().y : 0.f;
    // Facing the camera's way first makes the right arrow ask for a turn of exactly 90 degrees.
    s.player->transform().SetRotation(Quat::Euler(0.f, camYaw, 0.f));
    const Vec3 from = s.player->transform().position();
    s.input.InjectKey(Key::RightArrow, true);
    s.Run(0.2f);
    // DeltaAngle copes with the wrap at 360: from 350 to 45 degrees counts as 55, not −305. The
    // expected turn is about 0.594 × 90 = 53 degrees, inside the bounds below.
    const float turned = math::DeltaAngle(camYaw, s.player->transform().eulerAngles().y);
    EXPECT_GT(turned, 45.f);
    EXPECT_LT(turned, 62.f);
    Vec3 moved = s.player->transform().position() - from;
    moved.y = 0.f;
    // With x before z, atan2 measures from forward towards right, as yaw does, so the path can be
    // compared with the camera's yaw plus 90. A walker that followed its own turning body would
    // fall short of that.
    const float heading = std::atan2(moved.x, moved.z) * math::kRad2Deg;
    EXPECT_NEAR(math::DeltaAngle(camYaw + 90.f, heading), 0.f, 3.f) << "walked along the pushed direction";
}

}  // namespace
}  // namespace narik
