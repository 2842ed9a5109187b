#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/tween/TweenSystem.h"

namespace narik {
namespace {

using Journal = std::vector<std::string>;

// Writes the hooks the frame loop calls on it into the journal, once each.
class Stages : public Component {
  public:
    explicit Stages(Journal& journal) : journal_(journal) {}
    void Awake() override {
        RegisterOperation("Due", [this] { Note("delayed call"); });
    }
    void Start() override {
        Note("first-frame hook");
        Invoke("Due", 0.f);
        if (TweenSystem* tweens = engine().service<TweenSystem>())
            tweens->Value(&gameObject(), 0.f, 1.f, 10.f, [this](float) { Note("tween"); });
    }
    void OnTriggerEnter(Collider&) override { Note("trigger event"); }
    void Update() override {
        Note("every-frame hook");
        if (victim) engine().Destroy(*victim);
        victim = nullptr;
        if (!switched) engine().LoadScene("Next");  // asked inside the frame: switches at its end
        switched = true;
    }
    void LateUpdate() override { Note("after-frame hook"); }

    GameObject* victim = nullptr;
    bool switched = false;

  private:
    void Note(const std::string& what) {
        if (std::find(journal_.begin(), journal_.end(), what) == journal_.end()) journal_.push_back(what);
    }
    Journal& journal_;
};

// Started a frame earlier: its physics-step hook runs (a component's first comes after its
// first-frame hook) and its routine comes back the frame after it began.
class Stepper : public Component {
  public:
    explicit Stepper(Journal& journal, const bool& recording) : journal_(journal), recording_(recording) {}
    void Start() override { StartRoutine("Wait", WaitAFrame()); }
    void FixedUpdate() override {
        if (recording_) journal_.push_back("physics-step hook");
    }

  private:
    Routine WaitAFrame() {
        co_await NextFrame();
        if (recording_) journal_.push_back("routine");
    }
    Journal& journal_;
    const bool& recording_;
};

class Victim : public Component {
  public:
    explicit Victim(Journal& journal) : journal_(journal) {}
    void OnDestroy() override { journal_.push_back("objects destroyed this frame removed"); }

  private:
    Journal& journal_;
};

// The frame order written in the architecture, stage by stage, recorded over one real frame with
// Bullet stepping, a trigger firing, a delayed call, a routine, a tween, a destroyed object, a scene
// switch asked for inside the frame and a scene prepared in the background.
TEST(FrameOrder, one_frame_runs_every_stage_in_the_order_of_the_architecture) {
    Journal j;
    bool recording = false;
    auto mark = [&](const char* what) {
        return [&j, &recording, what] {
            if (recording) j.push_back(what);
        };
    };
    {
        Engine engine;
        engine.AddStageHandler(FrameStage::Input, mark("input"));
        PhysicsWorld::Install(engine);
        engine.AddStageHandler(FrameStage::PhysicsStep, mark("after the bullet step and its events"));
        TweenSystem::Install(engine);
        engine.AddStageHandler(FrameStage::Agents, mark("agents"));
        engine.AddStageHandler(FrameStage::Render, mark("render"));
        engine.AddStageHandler(FrameStage::EndOfFrame, mark("end-of-frame stage"));
        engine.RegisterScene("Next", [&](Engine&) {
            if (recording) j.push_back("scene switch");
        });
        // The preparation waits to be released: a load asked for outside a frame switches at once when
        // its preparation is already done, which would end this scene before the recorded frame.
        std::atomic<bool> release{false};
        engine.RegisterScene(
            "Prepared",
            [&release](ScenePreparation&) -> std::any {
                while (!release) std::this_thread::yield();
                return 1;
            },
            [&](Engine&, std::any&) {
                if (recording) j.push_back("prepared scene activated");
            });

        // One fixed step a frame, so the frame holds exactly one physics step.
        const float frame = engine.time().fixedDeltaTime;
        engine.CreateObject("stepper").AddComponent<Stepper>(j, recording);
        engine.Frame(frame);

        // Made between frames: its first frame is the recorded one.
        GameObject& zone = engine.CreateObject("zone");
        zone.AddComponent<BoxCollider>(Vec3{2, 2, 2}).SetIsTrigger(true);
        Stages& stages = zone.AddComponent<Stages>(j);
        GameObject& ball = engine.CreateObject("ball");
        ball.AddComponent<SphereCollider>(0.25f);
        ball.AddComponent<Rigidbody>(1.f).SetUseGravity(false);
        GameObject& victim = engine.CreateObject("victim");
        victim.AddComponent<Victim>(j);
        stages.victim = &victim;
        ASSERT_NE(engine.LoadSceneAsync("Prepared"), nullptr);
        release = true;
        engine.WaitForScenePreparations();

        recording = true;
        engine.Frame(frame);
        recording = false;
    }
    const Journal expected = {
        "input",
        "physics-step hook",
        "trigger event",
        "after the bullet step and its events",
        "first-frame hook",
        "every-frame hook",
        "delayed call",
        "routine",
        "tween",
        "agents",
        "after-frame hook",
        "render",
        "objects destroyed this frame removed",
        "scene switch",
        "prepared scene activated",
        "end-of-frame stage",
    };
    EXPECT_EQ(j, expected);
}

}  // namespace
}  // namespace narik
