/*
 * Exercises delayed operations, coroutine routines, events and the random generator. A Timers
 * component registers named operations that count their calls, and the tests start invokes or
 * routines on it and then advance the engine by whole frames. Game-time waits follow the engine's
 * time scale while real-time waits follow the unscaled step, so both can be tested without real
 * waiting. Counters are passed to routines by reference and must outlive them.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace narik {
namespace {

constexpr float kFrame = 1.f / 60.f;

class Timers : public Component {
  public:
    void Awake() override {
        // Invoke finds an operation by this string, so it has to be registered first. Awake runs
        // inside AddComponent, which makes the names usable as soon as that call returns.
        RegisterOperation("CheckOrderanRate", [this] { ++checks; });
        RegisterOperation("StopRain", [this] { ++rainStops; });
    }
    int checks = 0;
    int rainStops = 0;
};

Routine CountGameSeconds(int& ticks) {
    for (;;) {
        co_await WaitSeconds(1.0);
        ++ticks;
    }
}

Routine CountRealSeconds(int& ticks) {
    for (;;) {
        co_await WaitRealSeconds(1.0);
        ++ticks;
    }
}

// Two routines rather than one that picks its wait: clang 14 crashes splitting a coroutine whose
// endless loop awaits in both branches of an if.
Routine CountSeconds(int& ticks, bool realTime) {
    return realTime ? CountRealSeconds(ticks) : CountGameSeconds(ticks);
}

void RunSeconds(Engine& engine, double seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
    // one: 10.05 s gives 603 frames.
    int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
}

TEST(Scheduler, game_time_waits_scale_with_time_scale_and_real_time_waits_do_not) {
    struct Case {
        float timeScale;
        int gameTimeTicksIn10s;
    };
    for (Case c : {Case{0.f, 0}, Case{1.f, 10}, Case{8.f, 80}}) {
        SCOPED_TRACE("time scale " + std::to_string(c.timeScale));
        Engine engine;
        auto& t = engine.CreateObject("timers").AddComponent<Timers>();
        int gameTicks = 0, realTicks = 0;
        t.InvokeRepeating("CheckOrderanRate", 1.f, 1.f);
        t.StartRoutine("game", CountSeconds(gameTicks, false));
        t.StartRoutine("real", CountSeconds(realTicks, true));
        engine.SetTimeScale(c.timeScale);
        // Slightly more than ten seconds, so that rounding cannot push the tenth real-time tick
        // past the end.
        RunSeconds(engine, 10.05);
        EXPECT_NEAR(t.checks, c.gameTimeTicksIn10s, 1);
        // A routine's wait restarts when it resumes, so at large frame steps it drifts a little late.
        EXPECT_LE(gameTicks, c.gameTimeTicksIn10s);
        // At scale 8 a frame covers about 0.133 s, so a one-second wait takes 8 frames. 603 frames
        // then give 75 ticks, between the lower bound of 72 and the ideal 80.
        EXPECT_GE(gameTicks, c.gameTimeTicksIn10s * 9 / 10);
        EXPECT_EQ(realTicks, 10);
    }
}

TEST(Scheduler, invoke_fires_once_and_can_be_cancelled_by_name) {
    Engine engine;
    auto& t = engine.CreateObject("timers").AddComponent<Timers>();
    t.Invoke("StopRain", 0.5f);
    t.Invoke("CheckOrderanRate", 0.5f);
    EXPECT_TRUE(t.IsInvoking("StopRain"));
    t.CancelInvoke("CheckOrderanRate");
    EXPECT_FALSE(t.IsInvoking("CheckOrderanRate"));
    RunSeconds(engine, 2.0);
    // The run lasts four times the delay, so an invoke that wrongly repeated would show up here.
    EXPECT_EQ(t.rainStops, 1);
    EXPECT_EQ(t.checks, 0);
    EXPECT_FALSE(t.IsInvoking("StopRain"));
}

TEST(Scheduler, real_time_invoke_runs_while_paused) {
    Engine engine;
    auto& t = engine.CreateObject("timers").AddComponent<Timers>();
    engine.SetTimeScale(0.f);
    t.Invoke("StopRain", 1.f, /*realTime=*/true);
    // The control case: the same delay in game time never elapses at scale 0.
    t.Invoke("CheckOrderanRate", 1.f);
    RunSeconds(engine, 1.5);
    EXPECT_EQ(t.rainStops, 1);
    EXPECT_EQ(t.checks, 0);
}

TEST(Scheduler, unknown_operation_warns_and_does_nothing) {
    Engine engine;
    auto& t = engine.CreateObject("timers").AddComponent<Timers>();
    LogCapture capture;
    t.Invoke("ForeClose", 0.f);
    engine.Frame(kFrame);
    // The capture spans both the call and the frame, so the test does not fix which of them writes
    // the warning.
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "ForeClose"));
}

TEST(Scheduler, invokes_survive_disable_but_not_destroy) {
    Engine engine;
    GameObject& o = engine.CreateObject("timers");
    auto& t = o.AddComponent<Timers>();
    t.InvokeRepeating("CheckOrderanRate", 0.1f, 0.1f);
    o.SetActive(false);
    RunSeconds(engine, 0.55);
    // Five calls fall due within 0.55 s, at 0.1 to 0.5; the bound of four leaves room for
    // rounding.
    EXPECT_GE(t.checks, 4);
    o.SetActive(true);
    Ref<Timers> ref = t.RefAs<Timers>();
    engine.Destroy(o);
    // From here t may be dangling, so the test reads just the Ref. The frames give a leftover
    // repeat the chance to fire.
    RunSeconds(engine, 1.0);
    EXPECT_FALSE(ref);
}

Routine Steps(std::vector<int>& log) {
    log.push_back(1);
    co_await NextFrame();
    log.push_back(2);
    co_await WaitSeconds(0.1);
    log.push_back(3);
}

TEST(Scheduler, routine_runs_to_first_wait_at_once_then_frame_by_frame) {
    Engine engine;
    auto& t = engine.CreateObject("timers").AddComponent<Timers>();
    std::vector<int> log;
    t.StartRoutine("steps", Steps(log));
    // StartRoutine itself runs the body up to the first co_await, before any frame.
    EXPECT_EQ(log, (std::vector<int>{1}));
    EXPECT_TRUE(t.IsRoutineRunning("steps"));
    engine.Frame(kFrame);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    RunSeconds(engine, 0.2);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(t.IsRoutineRunning("steps"));
}

TEST(Scheduler, wait_until_resumes_when_condition_holds) {
    Engine engine;
    auto& t = engine.CreateObject("timers").AddComponent<Timers>();
    bool open = false;
    int passed = 0;
    // State comes in as parameters, which the coroutine frame keeps. Captures would live in the
    // lambda object, which the routine could outlast.
    auto gate = [](bool& flag, int& count) -> Routine {
        co_await WaitUntil([&flag] { return flag; });
        ++count;
    };
    t.StartRoutine("gate", gate(open, passed));
    RunSeconds(engine, 0.5);
    EXPECT_EQ(passed, 0);
    open = true;
    engine.Frame(kFrame);
    EXPECT_EQ(passed, 1);
}

TEST(Scheduler, deactivating_or_stopping_by_name_ends_routines) {
    Engine engine;
    GameObject& o = engine.CreateObject("timers");
    auto& t = o.AddComponent<Timers>();
    int a = 0, b = 0;
    t.StartRoutine("a", CountSeconds(a, false));
    t.StartRoutine("b", CountSeconds(b, false));
    // Stopped before its first one-second wait ends, so a never counts, while b on the same
    // component carries on.
    t.StopRoutine("a");
    RunSeconds(engine, 2.05);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 2);
    o.SetActive(false);
    // Switching the object back on does not revive the routine: b is still 2 after two more
    // seconds.
    o.SetActive(true);
    RunSeconds(engine, 2.0);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(engine.scheduler().RunningRoutineCount(), 0u);
}

TEST(Scheduler, routine_may_deactivate_its_own_object) {
    Engine engine;
    GameObject& o = engine.CreateObject("self");
    auto& t = o.AddComponent<Timers>();
    int after = 0;
    auto selfStop = [](GameObject& obj, int& count) -> Routine {
        co_await NextFrame();
        // The routine is executing while its own object ends it. It runs on to the next co_await,
        // and from there it must not be resumed.
        obj.SetActive(false);
        co_await NextFrame();
        ++count;  // must never run
    };
    t.StartRoutine("self", selfStop(o, after));
    RunSeconds(engine, 0.2);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(engine.scheduler().RunningRoutineCount(), 0u);
}

TEST(Events, handlers_run_in_subscription_order_and_unsubscribe_during_raise) {
    Event<int> e;
    std::vector<int> calls;
    // Captured by reference, because the first handler is subscribed before the second one's token
    // exists.
    Event<int>::Token second = 0;
    e.Subscribe([&](int v) {
        calls.push_back(v * 10 + 1);
        e.Unsubscribe(second);
    });
    second = e.Subscribe([&](int v) { calls.push_back(v * 10 + 2); });
    e.Subscribe([&](int v) { calls.push_back(v * 10 + 3); });
    e.Invoke(1);
    e.Invoke(2);
    // The first handler removes the second before its turn, so 12 is missing. In the second Invoke
    // the token is already stale, and unsubscribing it again removes nothing.
    EXPECT_EQ(calls, (std::vector<int>{11, 13, 21, 23}));
    EXPECT_EQ(e.Count(), 2u);
}

TEST(RandomGenerator, ranges_and_seeded_repeatability) {
    Random a(42), b(42);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        int v = a.Range(3, 6);
        // Both generators must make the same calls in the same order to stay in step, which is why
        // b also draws values that are thrown away.
        EXPECT_EQ(v, b.Range(3, 6));
        EXPECT_GE(v, 3);
        // The integer range excludes its upper end, giving 3, 4 or 5, while the float check allows
        // both ends.
        EXPECT_LT(v, 6);
        sawMin |= v == 3;
        float f = a.Range(-2.f, 2.f);
        b.Range(-2.f, 2.f);
        EXPECT_GE(f, -2.f);
        EXPECT_LE(f, 2.f);
        EXPECT_LE(a.InsideUnitSphere().SqrLength(), 1.f);
        b.InsideUnitSphere();
    }
    EXPECT_TRUE(sawMin);
    // An empty range returns its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
    Random c(43);
    EXPECT_NE(Random(42).Value(), c.Value());
}

}  // namespace
}  // namespace narik
