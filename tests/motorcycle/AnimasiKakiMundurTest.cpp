/*
 * Takes a foot through one paddling step, from start to target in a straight line and back over an
 * arc, and compares position and elapsed time with the expected speeds. The test sets moveForward;
 * the component raises moveSpherical when the arc begins and clears it when the foot is home.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "motorcycle/AnimasiKakiMundur.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "tests/support/Play.h"

namespace narik {
namespace {

// The rider's foot paddling backwards with the defaults: forward to the target at 2/3 m/s, then
// back to the start along an arc 1 m high that takes π/2 seconds.
TEST(AnimasiKakiMundur, steps_forward_at_two_thirds_of_a_metre_a_second_and_arcs_back_in_half_pi_seconds) {
    Engine engine;
    GameObject& start = engine.CreateObject("Mulai");
    GameObject& target = engine.CreateObject("Tujuan");
    target.transform().SetPosition({0, 0, 0.5f});
    GameObject& foot = engine.CreateObject("Kaki");
    auto& paddle = foot.AddComponent<AnimasiKakiMundur>();
    paddle.startPosition = &start.transform();
    paddle.targetPosition = &target.transform();
    // One frame lets the component start with both end points already set.
    test::RunFrames(engine, 1);

    paddle.moveForward = true;
    test::RunSeconds(engine, 0.3f);
    EXPECT_NEAR(foot.transform().position().z, 0.2f, 0.015f) << "0.3 s at 2/3 m/s";
    ASSERT_TRUE(test::RunUntil(
        engine, [&] { return paddle.moveSpherical; }, 1.f));
    // Includes the frame run before the step began, which the tolerance absorbs: 0.5 / (2/3) =
    // 0.75 s.
    const double arcStart = engine.time().time;
    EXPECT_NEAR(arcStart, 0.75, 0.04) << "0.5 m at 2/3 m/s";
    // Half of the π/2 arc, so height peaks at 1 while z is midway between 0.5 and 0.
    test::RunSeconds(engine, static_cast<float>(math::kPi / 4.0));
    EXPECT_NEAR(foot.transform().position().y, 1.f, 0.02f) << "the top of the arc, half-way back";
    EXPECT_NEAR(foot.transform().position().z, 0.25f, 0.02f);
    ASSERT_TRUE(test::RunUntil(
        engine, [&] { return !paddle.moveSpherical; }, 1.f));
    EXPECT_NEAR(engine.time().time - arcStart, math::kPi / 2.0, 0.04);
    EXPECT_FLOAT_EQ(foot.transform().position().z, 0.f) << "back on the start";
}

}  // namespace
}  // namespace narik
