/*
 * Checks the easing functions directly, then runs tweens on an Engine whose clock moves when the
 * test feeds it frames. Each tween test installs the TweenSystem on its own Engine, starts tweens,
 * steps time with RunFor and reads back the results. No test waits on a wall clock, so one
 * simulated second is 60 calls to Engine::Frame and a run is repeatable.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/tween/TweenSystem.h"

namespace narik {
namespace {

constexpr float kFrame = 1.f / 60.f;

// Adding one half before the cast rounds the frame count to the nearest whole number: 0.9 s gives
// 54 frames even if the float product lands just under 54. The steps add up to roughly the
// requested time, so a check at a tween's exact end needs a tolerance or some time to spare.
void RunFor(Engine& engine, float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60.f + 0.5f); i < n; ++i) engine.Frame(kFrame);
}

TEST(Easing, curves_start_at_zero_end_at_one_and_have_their_shape) {
    for (Ease e : {Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InCubic, Ease::OutCubic,
                   Ease::InOutCubic, Ease::InBack, Ease::OutBack, Ease::InOutBack, Ease::InExpo,
                   Ease::OutExpo, Ease::InOutExpo}) {
        // The tolerance leaves room for an exponential curve that starts at 2^-10, about 0.00098,
        // instead of exactly 0.
        EXPECT_NEAR(EaseValue(e, 0.f), 0.f, 1e-3f) << static_cast<int>(e);
        EXPECT_NEAR(EaseValue(e, 1.f), 1.f, 1e-3f) << static_cast<int>(e);
    }
    struct Shape {
        Ease ease;
        float t, expected;
    };
    // In-cubic at 0.5 is 0.5 cubed, 0.125, and out-cubic mirrors it as 1 - 0.125. In-out-expo at
    // 0.25 is half of 2^-5, which is 0.015625.
    for (Shape s : {Shape{Ease::Linear, 0.25f, 0.25f}, Shape{Ease::InCubic, 0.5f, 0.125f},
                    Shape{Ease::OutCubic, 0.5f, 0.875f}, Shape{Ease::InOutSine, 0.5f, 0.5f},
                    Shape{Ease::InOutExpo, 0.5f, 0.5f}, Shape{Ease::InOutExpo, 0.25f, 0.015625f}}) {
        EXPECT_NEAR(EaseValue(s.ease, s.t), s.expected, 1e-4f) << static_cast<int>(s.ease) << " at " << s.t;
    }
    // Back curves overshoot: out-back passes 1 before settling, in-back dips below 0 first.
    float maxOut = 0, minIn = 0;
    // Steps of 0.01 can miss the true peak slightly, which the tolerance below absorbs.
    for (int i = 0; i <= 100; ++i) {
        maxOut = std::max(maxOut, EaseValue(Ease::OutBack, i / 100.f));
        minIn = std::min(minIn, EaseValue(Ease::InBack, i / 100.f));
    }
    EXPECT_NEAR(maxOut, 1.1f, 0.01f);  // 10 % overshoot for s = 1.70158
    EXPECT_NEAR(minIn, -0.1f, 0.01f);
}

TEST(Tweens, scale_and_move_reach_their_end_values_and_complete_once) {
    Engine engine;
    TweenSystem& tweens = TweenSystem::Install(engine);
    GameObject& panel = engine.CreateObject("panelStatusAplikasi");
    panel.transform().SetLocalScale({0, 0, 0});
    panel.transform().SetLocalPosition({0, 250, 7});
    int completed = 0;
    tweens.Scale(panel, {1, 1, 1}, 0.5f).SetEase(Ease::OutBack).OnComplete([&] { ++completed; });
    tweens.MoveLocalY(panel, 0.f, 1.f).SetEase(Ease::InOutExpo);
    // Halfway through the scale tween out-back is already near 1.09, so 0.5 is a loose floor.
    RunFor(engine, 0.25f);
    EXPECT_GT(panel.transform().localScale().x, 0.5f);
    // The total of 1.25 s passes the end of both tweens. The exact comparison of the scale then
    // requires the overshooting curve to land on the target itself.
    RunFor(engine, 1.f);
    EXPECT_EQ(panel.transform().localScale(), Vec3(1, 1, 1));
    EXPECT_FLOAT_EQ(panel.transform().localPosition().y, 0.f);
    EXPECT_FLOAT_EQ(panel.transform().localPosition().z, 7.f);  // other axes untouched
    // About 45 frames run after the scale tween has ended, so a callback repeated on later frames
    // would show up here.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(Tweens, delay_then_value_with_step_callbacks) {
    Engine engine;
    TweenSystem& tweens = TweenSystem::Install(engine);
    std::vector<float> seen;
    tweens.Value(nullptr, 10.f, 20.f, 0.5f, [&](float v) { seen.push_back(v); }).SetDelay(1.f);
    // These 54 frames lie inside the delay, during which the callback must not fire even with the
    // start value.
    RunFor(engine, 0.9f);
    EXPECT_TRUE(seen.empty());
    RunFor(engine, 1.f);
    ASSERT_FALSE(seen.empty());
    EXPECT_FLOAT_EQ(seen.back(), 20.f);
    // Repeated values pass this check, but a step backwards does not.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST(Tweens, game_time_tweens_stop_while_paused_and_real_time_ones_run) {
    Engine engine;
    TweenSystem& tweens = TweenSystem::Install(engine);
    GameObject& game = engine.CreateObject("game");
    GameObject& spinner = engine.CreateObject("spinner");
    tweens.MoveLocalX(game, 1.f, 0.5f);
    tweens.MoveLocalX(spinner, 1.f, 0.5f).SetRealTime();
    engine.SetTimeScale(0.f);
    // Frames keep coming with a time scale of 0, so only the tween on real time can advance.
    RunFor(engine, 1.f);
    EXPECT_FLOAT_EQ(game.transform().localPosition().x, 0.f);
    EXPECT_FLOAT_EQ(spinner.transform().localPosition().x, 1.f);
}

TEST(Tweens, endless_ping_pong_goes_back_and_forth) {
    Engine engine;
    TweenSystem& tweens = TweenSystem::Install(engine);
    GameObject& marker = engine.CreateObject("indicator");
    tweens.MoveLocalY(marker, 1.f, 0.5f).SetPingPong();
    RunFor(engine, 0.5f);
    // At constant speed one frame covers 1/30 of the way, about 0.033, so the tolerance allows the
    // turn to be one frame off.
    EXPECT_NEAR(marker.transform().localPosition().y, 1.f, 0.05f);
    RunFor(engine, 0.5f);
    EXPECT_NEAR(marker.transform().localPosition().y, 0.f, 0.05f);
    RunFor(engine, 10.f);
    EXPECT_TRUE(tweens.IsTweening(marker));
}

TEST(Tweens, cancel_per_object_stops_its_tweens_without_completion) {
    Engine engine;
    TweenSystem& tweens = TweenSystem::Install(engine);
    GameObject& hp = engine.CreateObject("hpOutline");
    GameObject& other = engine.CreateObject("other");
    bool completed = false;
    tweens.MoveLocalX(hp, 500.f, 1.f).SetEase(Ease::InOutBack).OnComplete([&] { completed = true; });
    tweens.Scale(hp, {2, 2, 2}, 1.f);
    tweens.Scale(other, {2, 2, 2}, 1.f);
    RunFor(engine, 0.2f);
    tweens.Cancel(hp);
    EXPECT_FALSE(tweens.IsTweening(hp));
    // Cancelling must leave the object where it was, with no jump to the start or to 500.
    float x = hp.transform().localPosition().x;
    RunFor(engine, 2.f);
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(hp.transform().localPosition().x, x);
    EXPECT_EQ(other.transform().localScale(), Vec3(2, 2, 2));
}

TEST(Tweens, destroyed_target_ends_its_tweens_safely) {
    Engine engine;
    TweenSystem& tweens = TweenSystem::Install(engine);
    GameObject& bubble = engine.CreateObject("bubble");
    tweens.Scale(bubble, {0, 0, 0}, 1.f);
    RunFor(engine, 0.1f);
    engine.Destroy(bubble);
    // Only about 0.3 s of the 1 s tween has passed, so an active count of zero comes from the
    // destruction and not from a normal end.
    RunFor(engine, 0.2f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(Tweens, rotate_around_turns_by_the_given_degrees) {
    Engine engine;
    TweenSystem& tweens = TweenSystem::Install(engine);
    GameObject& icon = engine.CreateObject("loading");
    tweens.RotateAround(icon, Vec3::Forward(), -90.f, 0.5f);
    RunFor(engine, 1.f);
    // A turn of -90 degrees reads back as the equivalent positive angle, 360 - 90 = 270.
    EXPECT_NEAR(icon.transform().localEulerAngles().z, 270.f, 0.1f);
}

}  // namespace
}  // namespace narik
