/*
 * Drives an Engine frame by frame with a fixed step and checks when component hooks run, when
 * objects go away and how scenes and templates build their objects. In the hook-order tests a
 * Recorder appends "id:hook" strings to a vector owned by the test, and the test compares that
 * journal with an expected sequence. The journal is held by reference, so it is declared before
 * the engine, whose teardown still runs hooks. Clearing it between steps limits the next
 * comparison to what happened since.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace narik {
namespace {

// Records every hook it receives into a shared journal, prefixed with its name.
class Recorder : public Component {
  public:
    Recorder(std::vector<std::string>& journal, std::string id) : journal_(journal), id_(std::move(id)) {}
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    // Counted instead of journaled, because the number of physics steps in a frame depends on
    // accumulated time and would upset the exact journal comparisons.
    void FixedUpdate() override { ++fixedSteps; }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void OnApplicationQuit() override { Log("Quit"); }
    int fixedSteps = 0;

  private:
    void Log(const char* hook) { journal_.push_back(id_ + ":" + hook); }
    std::vector<std::string>& journal_;
    std::string id_;
};

constexpr float kFrame = 1.f / 60.f;

TEST(Lifecycle, created_enabled_then_start_before_first_update) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still runs hooks
    Engine engine;
    engine.CreateObject("a").AddComponent<Recorder>(j, "a");
    // Awake and OnEnable have already run inside AddComponent, before any frame.
    EXPECT_EQ(j, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    // Start appears once, in the first of the two frames and ahead of its Update.
    EXPECT_EQ(j, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate",
                                           "a:Update", "a:LateUpdate"}));
}

TEST(Lifecycle, inactive_object_defers_awake_until_activated) {
    std::vector<std::string> j;
    Engine engine;
    GameObject& parent = engine.CreateObject("parent");
    // Must come before the child gets its Recorder: on an active object AddComponent would run
    // Awake at once.
    parent.SetActive(false);
    GameObject& child = engine.CreateObject("child", &parent.transform());
    child.AddComponent<Recorder>(j, "c");
    // The child itself was never switched off; it is inactive through its parent.
    EXPECT_FALSE(child.activeInHierarchy());
    engine.Frame(kFrame);
    EXPECT_TRUE(j.empty());
    parent.SetActive(true);
    // No frame lies between SetActive and this check, so the deferred hooks run inside the
    // SetActive call.
    EXPECT_EQ(j, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    engine.Frame(kFrame);
    EXPECT_EQ(j.back(), "c:LateUpdate");
}

// Turns another object on from its own Start, as a scene's director does.
class Activator : public Component {
  public:
    explicit Activator(GameObject& target) : target_(target) {}
    // Runs in the middle of a frame, so the target's Awake and OnEnable are nested in this call.
    void Start() override { target_.SetActive(true); }

  private:
    GameObject& target_;
};

TEST(Lifecycle, waiting_components_start_the_frame_they_become_active_and_enabled) {
    std::vector<std::string> j;
    Engine engine;
    // Idle frames first: nothing changes, so nothing may start.
    GameObject& hidden = engine.CreateObject("hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>(j, "h");
    Recorder& off = engine.CreateObject("off").AddComponent<Recorder>(j, "o");
    // Disables the component, not its object. Awake and OnEnable ran in AddComponent, so this adds
    // OnDisable while Start stays outstanding.
    off.SetEnabled(false);
    for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
    EXPECT_EQ(j, (std::vector<std::string>{"o:Awake", "o:OnEnable", "o:OnDisable"}));

    j.clear();
    off.SetEnabled(true);
    engine.Frame(kFrame);
    // OnEnable comes from SetEnabled and the other three from the frame. Awake is not repeated.
    EXPECT_EQ(j, (std::vector<std::string>{"o:OnEnable", "o:Start", "o:Update", "o:LateUpdate"}));

    // Switched on by another component's first frame, after its own turn in the wait list: it
    // starts in the next frame.
    j.clear();
    engine.CreateObject("director").AddComponent<Activator>(hidden);
    engine.Frame(kFrame);
    // The director's Start wakes h, but h gets no Update in this frame because its own Start has
    // not run yet.
    EXPECT_EQ(j, (std::vector<std::string>{"h:Awake", "h:OnEnable", "o:Update", "o:LateUpdate"}));
    j.clear();
    engine.Frame(kFrame);
    // Both Updates come before either LateUpdate, and h precedes o although o started earlier, so
    // the order is not that of starting.
    EXPECT_EQ(j,
              (std::vector<std::string>{"h:Start", "h:Update", "o:Update", "h:LateUpdate", "o:LateUpdate"}));
}

TEST(Lifecycle, deactivating_parent_disables_children_and_stops_updates) {
    std::vector<std::string> j;
    Engine engine;
    GameObject& parent = engine.CreateObject("parent");
    engine.CreateObject("child", &parent.transform()).AddComponent<Recorder>(j, "c");
    engine.Frame(kFrame);
    j.clear();
    parent.SetActive(false);
    engine.Frame(kFrame);
    // OnDisable is the sole entry even after a full frame: no Update or LateUpdate reaches the
    // child.
    EXPECT_EQ(j, (std::vector<std::string>{"c:OnDisable"}));
    j.clear();
    parent.SetActive(true);
    EXPECT_EQ(j, (std::vector<std::string>{"c:OnEnable"}));  // Awake only once
}

TEST(Lifecycle, destroy_takes_effect_at_frame_end_with_children_and_refs_go_null) {
    std::vector<std::string> j;
    Engine engine;
    GameObject& victim = engine.CreateObject("victim");
    GameObject& child = engine.CreateObject("child", &victim.transform());
    // Taken from the child, not the victim, to show that destruction reaches down the hierarchy. A
    // Ref can be tested after the object is gone, which the plain reference cannot.
    Ref<GameObject> childRef = child.ref();

    class Killer : public Component {
      public:
        Killer(GameObject& target, std::vector<std::string>& j) : target_(target), j_(j) {}
        void Update() override {
            // Later Updates must not touch target_, which dangles once the frame that destroyed it
            // has ended.
            if (done_) return;
            done_ = true;
            engine().Destroy(target_);
            // destroyed() is read straight after the request and is expected to be still false, as
            // removal waits for the end of the frame.
            j_.push_back(target_.destroyed() ? "gone-now" : "still-here-this-frame");
        }
        GameObject& target_;
        std::vector<std::string>& j_;
        bool done_ = false;
    };
    engine.CreateObject("killer").AddComponent<Killer>(victim, j);
    child.AddComponent<Recorder>(j, "c");
    engine.Frame(kFrame);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(engine.Find("victim"), nullptr);
    // The child still gets this frame's LateUpdate, then is disabled and destroyed at the end.
    std::vector<std::string> tail(j.end() - 3, j.end());
    // Comparing just the last three entries leaves open whether the killer or the child updates
    // first.
    EXPECT_EQ(tail, (std::vector<std::string>{"c:LateUpdate", "c:OnDisable", "c:OnDestroy"}));
    EXPECT_NE(std::find(j.begin(), j.end(), "still-here-this-frame"), j.end());
}

TEST(Lifecycle, delayed_destroy_follows_game_time) {
    Engine engine;
    Ref<GameObject> ref = engine.CreateObject("bubble").ref();
    engine.Destroy(*ref, 0.5f);
    // 29 frames make about 0.483 s, still short of the 0.5 s delay.
    for (int i = 0; i < 29; ++i) engine.Frame(kFrame);
    EXPECT_TRUE(ref);
    // The 30th frame reaches 0.5 s nominally; one more absorbs rounding in the summed float steps.
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, quit_calls_application_quit_hooks_once) {
    std::vector<std::string> j;
    Engine engine;
    engine.CreateObject("a").AddComponent<Recorder>(j, "a");
    int quitEvents = 0;
    engine.applicationQuitting.Subscribe([&] { ++quitEvents; });
    engine.Quit();
    // The repeated call must add neither a second hook nor a second event.
    engine.Quit();
    EXPECT_EQ(std::count(j.begin(), j.end(), "a:Quit"), 1);
    EXPECT_EQ(quitEvents, 1);
    EXPECT_TRUE(engine.quitRequested());
}

TEST(Lifecycle, physics_steps_follow_scaled_time) {
    struct Case {
        float timeScale;
        int expectedSteps;
    };
    // One second of frames: 50 steps at scale 1, eight times as many at 8, none while paused.
    for (Case c : {Case{1.f, 50}, Case{8.f, 400}, Case{0.f, 0}}) {
        std::vector<std::string> j;
        Engine engine;
        auto& r = engine.CreateObject("a").AddComponent<Recorder>(j, "a");
        // A step of zero lets Start run without advancing time, so no physics step is counted
        // before the time scale is set.
        engine.Frame(0.f);  // Start
        engine.SetTimeScale(c.timeScale);
        for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
        // 60 frames of 1/60 s give one second, and at scale 8 eight game seconds: 8 × 50 = 400
        // steps. The tolerance of one covers a step that float rounding pushes past the last
        // frame.
        EXPECT_NEAR(r.fixedSteps, c.expectedSteps, 1) << "time scale " << c.timeScale;
    }
}

TEST(Lifecycle, frame_step_is_clamped_to_a_third_of_a_second) {
    Engine engine;
    engine.Frame(5.f);
    // The clamp applies to deltaTime alone; the unscaled value keeps the full 5 seconds.
    EXPECT_FLOAT_EQ(engine.time().deltaTime, 1.f / 3.f);
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, 5.f);
}

TEST(Lifecycle, find_objects_of_type_honours_inactive_flag) {
    std::vector<std::string> j;
    Engine engine;
    engine.CreateObject("a").AddComponent<Recorder>(j, "a");
    GameObject& b = engine.CreateObject("b");
    b.AddComponent<Recorder>(j, "b");
    b.SetActive(false);
    // Without the argument, components on inactive objects are left out, so b is missing here and
    // appears with true.
    EXPECT_EQ(engine.FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(engine.FindObjectsOfType<Recorder>(true).size(), 2u);
}

TEST(Lifecycle, scene_load_keeps_persistent_objects_and_rebuilds_the_rest) {
    Engine engine;
    int builds = 0;
    engine.RegisterScene("Kota", [&](Engine& e) {
        ++builds;
        e.CreateObject("street");
    });
    GameObject& keeper = engine.CreateObject("keeper");
    engine.CreateObject("keeper-child", &keeper.transform());
    // Marking the root is enough: keeper-child survives the loads along with it.
    engine.DontDestroyOnLoad(keeper);
    engine.CreateObject("menu-only");
    ASSERT_TRUE(engine.LoadScene("Kota"));
    // Loading the active scene again is a real rebuild: the first street is removed and the
    // builder runs a second time.
    ASSERT_TRUE(engine.LoadScene("Kota"));
    EXPECT_EQ(builds, 2);
    EXPECT_NE(engine.Find("keeper-child"), nullptr);
    EXPECT_EQ(engine.Find("menu-only"), nullptr);
    // No object here sets a tag, so each carries the default. A street left over from the first
    // load would make this 4.
    EXPECT_EQ(engine.FindGameObjectsWithTag("Untagged").size(), 3u);  // keeper, its child, one street
    EXPECT_FALSE(engine.LoadScene("NoSuchScene"));
}

TEST(Lifecycle, templates_instantiate_at_pose_and_unknown_names_give_null) {
    Engine engine;
    // The template builds the object and returns its root; the pose passed to Instantiate is then
    // visible in the world position of the child.
    engine.RegisterTemplate("Mobil", [](Engine& e) -> GameObject& {
        GameObject& car = e.CreateObject("Mobil");
        car.tag = "Mobil";
        e.CreateObject("Roda", &car.transform()).transform().SetLocalPosition({1, 0, 0});
        return car;
    });
    GameObject* car = engine.Instantiate("Mobil", {10, 0, 5}, Quat::Euler(0, 90, 0));
    ASSERT_NE(car, nullptr);
    // The car stands at (10, 0, 5), and the yaw turns the wheel's local (1, 0, 0) into (0, 0, -1),
    // so the wheel ends at (10, 0, 4).
    Vec3 wheel = car->transform().Find("Roda")->position();
    EXPECT_NEAR(wheel.x, 10.f, 1e-4f);
    EXPECT_NEAR(wheel.z, 4.f, 1e-4f);  // local +X faces world -Z after a 90° yaw
    EXPECT_EQ(engine.Instantiate("Tidak ada"), nullptr);
}

TEST(Lifecycle, destroying_a_component_removes_only_it_at_frame_end) {
    std::vector<std::string> j;
    Engine engine;
    GameObject& o = engine.CreateObject("a");
    auto& r = o.AddComponent<Recorder>(j, "a");
    Ref<Recorder> ref = r.RefAs<Recorder>();
    engine.Frame(kFrame);
    // Passing the component instead of its object limits the removal to it; o stays alive and
    // merely loses its Recorder.
    engine.Destroy(r);
    engine.Frame(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    EXPECT_FALSE(o.destroyed());
}

}  // namespace
}  // namespace narik
