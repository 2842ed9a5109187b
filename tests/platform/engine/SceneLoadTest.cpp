/*
 * Checks how scenes replace each other, with one-phase builders that run directly and two-phase
 * scenes whose preparation may run on a worker thread. A preparation returns a std::any payload,
 * which the build step later receives together with the engine. For an asynchronous load the test
 * keeps calling Frame, since a prepared scene is switched in at the end of a frame. A Gate holds
 * the worker at a known point, so the state halfway through a load can be checked without relying
 * on timing.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace narik {
namespace {

constexpr float kFrame = 1.f / 60.f;

// Holds a background preparation at a point until the test lets it go on.
class Gate {
  public:
    // The gate stays open from here on, so a Wait that comes later returns at once.
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        cv_.notify_all();
    }
    void Wait() {
        std::unique_lock lock(mutex_);
        // The predicate covers an Open that came before the Wait as well as spurious wakeups; a
        // bare wait could block forever.
        cv_.wait(lock, [this] { return open_; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = false;
};

// Frames until the load is done, with a real-time limit so a hang fails instead of blocking.
bool RunUntilDone(Engine& engine, const SceneLoadOperation& load) {
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!load.isDone() && std::chrono::steady_clock::now() < limit) {
        engine.Frame(kFrame);
        // Frames use simulated time and finish quickly, so the pause leaves real time for the
        // worker.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return load.isDone();
}

// A scene "Street" whose preparation reports half, waits at the gate, and hands a number of
// objects to build; it records the thread it ran on.
void RegisterGatedStreet(Engine& engine, Gate& gate, std::thread::id& preparedOn) {
    // The preparation holds gate and preparedOn by reference, so both must stay alive until it has
    // returned.
    engine.RegisterScene(
        "Street",
        [&gate, &preparedOn](ScenePreparation& p) -> std::any {
            preparedOn = std::this_thread::get_id();
            p.Report(0.5f);
            gate.Wait();
            // Stored as an int, which is what the builder's any_cast<int> needs; another type
            // would make the cast throw.
            return 3;
        },
        [](Engine& e, std::any& payload) {
            for (int i = 0; i < std::any_cast<int>(payload); ++i) e.CreateObject("car");
        });
}

TEST(SceneLoad, two_phase_scene_prepares_on_a_worker_while_the_old_scene_runs) {
    Engine engine;
    Gate gate;
    std::thread::id preparedOn;
    RegisterGatedStreet(engine, gate, preparedOn);
    engine.RegisterScene("Menu", [](Engine& e) { e.CreateObject("menu"); });
    engine.LoadScene("Menu");

    auto load = engine.LoadSceneAsync("Street");
    ASSERT_TRUE(load);
    // The worker reports half of its work: the load shows 0.45 and the menu is still there.
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (load->progress() < 0.45f && std::chrono::steady_clock::now() < limit) engine.Frame(kFrame);
    // Extra frames show that progress stands still and the switch does not happen while the worker
    // is held at the gate.
    for (int i = 0; i < 5; ++i) engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(load->progress(), 0.45f);
    EXPECT_FALSE(load->isDone());
    EXPECT_NE(engine.Find("menu"), nullptr);
    EXPECT_EQ(engine.activeSceneName(), "Menu");

    gate.Open();
    ASSERT_TRUE(RunUntilDone(engine, *load));
    EXPECT_NE(preparedOn, std::this_thread::get_id());
    EXPECT_FLOAT_EQ(load->progress(), 1.f);
    EXPECT_FALSE(load->failed());
    EXPECT_EQ(engine.activeSceneName(), "Street");
    EXPECT_EQ(engine.Find("menu"), nullptr);
    EXPECT_EQ(engine.FindObjectsOfType<Component>().size(), 0u);
    // The three cars from the payload are the whole scene; a surviving menu object would make it
    // four.
    EXPECT_EQ(engine.ObjectCount(), 3u);
}

TEST(SceneLoad, the_old_scene_is_announced_gone_after_its_objects_and_before_the_next_is_built) {
    Engine engine;
    engine.RegisterScene("Menu", [](Engine& e) { e.CreateObject("menu"); });
    engine.RegisterScene("Street", [](Engine& e) { e.CreateObject("car"); });
    std::vector<std::string> seen;
    // The handler looks for objects of both scenes while it runs. A plain name in seen therefore
    // proves that the old objects were already gone and the next ones not yet built.
    engine.sceneUnloaded.Subscribe([&](const std::string& name) {
        seen.push_back(name + (engine.Find("menu") || engine.Find("car") ? " with objects" : ""));
    });
    engine.LoadScene("Menu");
    EXPECT_TRUE(seen.empty()) << "no scene stood before the first";
    engine.LoadScene("Street");
    engine.LoadScene("Menu");
    EXPECT_EQ(seen, (std::vector<std::string>{"Menu", "Street"}));
}

TEST(SceneLoad, one_phase_scene_switches_at_once_between_frames_and_at_frame_end_inside_one) {
    Engine engine;
    int built = 0;
    engine.RegisterScene("Menu", [&built](Engine& e) {
        ++built;
        e.CreateObject("menu");
    });
    auto between = engine.LoadSceneAsync("Menu");
    ASSERT_TRUE(between);
    // Outside a frame there is nothing to wait for, so the operation comes back finished.
    EXPECT_TRUE(between->isDone());
    EXPECT_EQ(built, 1);

    // Asked for during a frame (by a component's Update), it is done once that frame ends.
    struct Asker : Component {
        // Kept so that the test can look at the operation after the frame; it also marks that the
        // request was made.
        std::shared_ptr<const SceneLoadOperation> load;
        // Starts as true so that the check below fails if Update never ran.
        bool doneInUpdate = true;
        void Update() override {
            if (load) return;
            load = engine().LoadSceneAsync("Menu");
            doneInUpdate = load->isDone();
        }
    };
    GameObject& keeper = engine.CreateObject("keeper");
    // Without this the scene switch would destroy the keeper and leave the asker reference
    // dangling for the checks after the frame.
    engine.DontDestroyOnLoad(keeper);
    Asker& asker = keeper.AddComponent<Asker>();
    engine.Frame(kFrame);
    ASSERT_TRUE(asker.load);
    EXPECT_FALSE(asker.doneInUpdate);
    EXPECT_TRUE(asker.load->isDone());
    // One build from the call between frames and one from the request made in Update.
    EXPECT_EQ(built, 2);
}

TEST(SceneLoad, waiting_for_preparations_ends_a_load_on_the_next_frame_however_slow_the_worker) {
    Engine engine;
    engine.RegisterScene(
        "Street",
        [](ScenePreparation&) -> std::any {
            // Far longer than a single Frame call takes, so the load could hardly be ready on the
            // next frame without the explicit wait.
            std::this_thread::sleep_for(std::chrono::milliseconds(80));
            return 0;
        },
        [](Engine& e, std::any&) { e.CreateObject("car"); });
    auto load = engine.LoadSceneAsync("Street");
    engine.WaitForScenePreparations();
    EXPECT_FALSE(load->isDone());  // the switch still waits for the end of a frame
    engine.Frame(kFrame);
    EXPECT_TRUE(load->isDone());
    EXPECT_NE(engine.Find("car"), nullptr);
}

TEST(SceneLoad, loads_finish_in_the_order_they_were_asked_for) {
    Engine engine;
    Gate gate;
    std::thread::id preparedOn;
    RegisterGatedStreet(engine, gate, preparedOn);
    std::vector<std::string> order;
    engine.sceneLoaded.Subscribe([&order](const std::string& name) { order.push_back(name); });
    engine.RegisterScene("Menu", [](Engine&) {});

    auto street = engine.LoadSceneAsync("Street");
    auto menu = engine.LoadSceneAsync("Menu");  // ready at once, but asked for second
    for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
    // Menu has nothing to prepare and would switch at the end of a frame, but it is held back
    // behind Street, which is still at the gate.
    EXPECT_FALSE(menu->isDone());
    EXPECT_TRUE(order.empty());
    gate.Open();
    // Menu is last in the queue, so its completion implies that Street has ended too.
    ASSERT_TRUE(RunUntilDone(engine, *menu));
    EXPECT_EQ(order, (std::vector<std::string>{"Street", "Menu"}));
    EXPECT_EQ(engine.pendingSceneLoads(), 0u);
}

TEST(SceneLoad, failed_preparation_keeps_the_old_scene_and_ends_the_load) {
    Engine engine;
    engine.RegisterScene("Menu", [](Engine& e) { e.CreateObject("menu"); });
    // The exception does not leave the engine: it ends the load as failed, and its message turns
    // up in the error log.
    engine.RegisterScene(
        "Broken", [](ScenePreparation&) -> std::any { throw std::runtime_error("no city"); },
        [](Engine& e, std::any&) { e.CreateObject("never"); });
    engine.LoadScene("Menu");
    // Must exist before the load begins, because a capture misses lines written earlier.
    LogCapture log;
    auto load = engine.LoadSceneAsync("Broken");
    ASSERT_TRUE(RunUntilDone(engine, *load));
    EXPECT_TRUE(load->failed());
    EXPECT_NE(engine.Find("menu"), nullptr);
    EXPECT_EQ(engine.Find("never"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no city"));

    // The blocking load fails the same way.
    EXPECT_TRUE(engine.LoadScene("Broken"));
    EXPECT_NE(engine.Find("menu"), nullptr);
    EXPECT_EQ(engine.activeSceneName(), "Menu");
    EXPECT_EQ(engine.LoadSceneAsync("Nowhere"), nullptr);
}

TEST(SceneLoad, blocking_load_of_a_two_phase_scene_prepares_on_the_calling_thread) {
    Engine engine;
    std::thread::id preparedOn;
    engine.RegisterScene(
        "Street",
        [&preparedOn](ScenePreparation&) -> std::any {
            preparedOn = std::this_thread::get_id();
            // Wrapped in std::string on purpose: a bare literal would be stored as const char*,
            // and the builder's any_cast<std::string> would throw.
            return std::string("Jl. Merdeka");
        },
        [](Engine& e, std::any& payload) { e.CreateObject(std::any_cast<std::string>(payload)); });
    ASSERT_TRUE(engine.LoadScene("Street"));
    EXPECT_EQ(preparedOn, std::this_thread::get_id());
    EXPECT_NE(engine.Find("Jl. Merdeka"), nullptr);
}

// A single instance: a second one removes itself in its Awake.
struct Single : Component {
    static inline int alive = 0;
    int setting = 0;
    void Awake() override {
        if (alive > 0) engine().Destroy(gameObject());
        // A duplicate is counted as well, so that the decrement in its OnDestroy balances. With a
        // first and a copy, alive goes 1, 2 and back to 1.
        ++alive;
    }
    void OnDestroy() override { --alive; }
};

TEST(SceneLoad, object_destroyed_while_its_scene_is_built_goes_once_the_builder_is_done) {
    Engine engine;
    GameObject& first = engine.CreateObject("first");
    first.AddComponent<Single>();
    engine.DontDestroyOnLoad(first);
    engine.RegisterScene("Menu", [](Engine& e) {
        GameObject& copy = e.CreateObject("copy");
        Single& single = copy.AddComponent<Single>();
        // Destroy called from Awake merely marks the object, so the reference returned by
        // AddComponent remains valid for the rest of the builder.
        EXPECT_TRUE(copy.destroyPending());
        single.setting = 5;  // still usable inside the builder
    });
    ASSERT_TRUE(engine.LoadScene("Menu"));
    // Inactive objects are included, so a result of 1 means that the copy is gone and not just
    // hidden.
    EXPECT_EQ(engine.FindObjectsOfType<Single>(true).size(), 1u);
    EXPECT_EQ(Single::alive, 1);
    EXPECT_EQ(engine.Find("copy"), nullptr);
}

TEST(ScenePreparation, sections_fill_their_share_and_progress_never_goes_back) {
    ScenePreparation p;
    p.Report(0.2f);
    // The section runs from the current 0.2 up to 0.8. Setting nav to 0.5 gives 0.2 + 0.5 × 0.6 =
    // 0.5, and 1 gives 0.8.
    std::atomic<float>& nav = p.Section(0.8f);
    EXPECT_FLOAT_EQ(p.progress(), 0.2f);
    nav = 0.5f;
    EXPECT_FLOAT_EQ(p.progress(), 0.5f);
    nav = 1.f;
    EXPECT_FLOAT_EQ(p.progress(), 0.8f);
    p.Report(0.1f);  // behind what was done: ignored
    EXPECT_FLOAT_EQ(p.progress(), 0.8f);
    // Values above 1 are capped.
    p.Report(1.5f);
    EXPECT_FLOAT_EQ(p.progress(), 1.f);
}

}  // namespace
}  // namespace narik
