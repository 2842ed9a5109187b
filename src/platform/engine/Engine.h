#pragma once

#include <algorithm>
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneLoad.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Services.h"
#include "platform/engine/Time.h"

namespace narik {

// Places in the frame where engine services do their part, in frame order.
enum class FrameStage {
    Input,         // before the physics steps
    PhysicsStep,   // once per physics step, after every component's FixedUpdate
    AfterPhysics,  // once a frame, after its physics steps (none, one or several) and before Start
    Tweens,        // after delayed calls and routines
    Agents,        // navigation agents
    Render,        // after LateUpdate
    EndOfFrame,    // after destroyed objects are removed
};

// The engine: owns every scene object, the clocks, the scheduler, the seeded random generator and
// the services, and runs the frame loop in the fixed order
// input → physics steps → Start → Update → delayed calls and routines → tweens → agents →
// LateUpdate → render → removal of destroyed objects → a requested scene switch, then scenes
// prepared in the background → the end-of-frame stage.
class Engine {
  public:
    explicit Engine(std::uint64_t seed = 0);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- Objects ---
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Destroys the object and its children at the end of this frame (between frames at once, or
    // once the scene being built is complete), or after `delay` game seconds.
    void Destroy(GameObject& object, float delay = 0.f);
    void Destroy(Component& component) { component.gameObject().DestroyComponent(component); }
    // Keeps a root object (and its children) across scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // Templates: named factories that build an object (and its children) in the current scene.
    using TemplateFactory = std::function<GameObject&(Engine&)>;
    void RegisterTemplate(std::string name, TemplateFactory factory);
    bool HasTemplate(std::string_view name) const;
    // Returns null (and logs a warning) for an unknown template.
    GameObject* Instantiate(std::string_view templateName, Vec3 position = {}, Quat rotation = {},
                            Transform* parent = nullptr);

    // --- Scenes ---
    using SceneBuilder = std::function<void(Engine&)>;
    void RegisterScene(std::string name, SceneBuilder builder);
    // A scene in two phases: `prepare` does the heavy work that touches no engine state (generating
    // the city, building the navigation mesh) and may run on a worker thread; `build` then makes the
    // objects on the main thread from what `prepare` returned.
    using ScenePrepare = std::function<std::any(ScenePreparation&)>;
    using SceneBuildFrom = std::function<void(Engine&, std::any&)>;
    void RegisterScene(std::string name, ScenePrepare prepare, SceneBuildFrom build);
    bool HasScene(std::string_view name) const;
    // Replaces every non-persistent object with the named scene. Inside a frame the switch happens
    // at the end of it. Returns false (and logs) for an unknown scene. A two-phase scene is
    // prepared right here, on the calling thread.
    bool LoadScene(std::string_view name);
    // Starts loading the named scene in the background while the current one goes on: its
    // preparation runs on a worker thread, and at the end of the first frame after it finished the
    // old scene makes way for the new one. A load of a one-phase scene requested between frames
    // switches at once. Loads finish in the order they were asked for. Null (logged) for an
    // unknown scene.
    std::shared_ptr<const SceneLoadOperation> LoadSceneAsync(std::string_view name);
    std::size_t pendingSceneLoads() const { return asyncLoads_.size(); }
    // Blocks until every background preparation asked for so far has finished, so the loads switch
    // at the end of the next frame. Headless runs call it before each frame: their frames are
    // simulated, and a load must end on the same frame on every machine for a run to repeat.
    void WaitForScenePreparations();
    const std::string& activeSceneName() const { return activeScene_; }
    Event<const std::string&> sceneLoaded;
    // Raised with the old scene's name once its objects are destroyed and before the next scene is
    // built: a service drops what that scene put in it (its navigation mesh) rather than carrying
    // it through the scenes that do not use it.
    Event<const std::string&> sceneUnloaded;

    // --- Queries ---
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        int bucketsMatched = 0;
        for (const TypeBucket& bucket : buckets_) {
            if (!BucketIs<T>(bucket)) continue;
            ++bucketsMatched;
            for (Component* c : bucket.items) {
                if (c->destroyed() || (!includeInactive && !c->isActiveAndEnabled())) continue;
                out.push_back(static_cast<T*>(dynamic_cast<T*>(c)));
            }
        }
        // Several concrete types: back into the order the components were made in.
        if (bucketsMatched > 1)
            std::sort(out.begin(), out.end(), [](T* a, T* b) { return CreationOrder(a) < CreationOrder(b); });
        return out;
    }
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        std::vector<T*> all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    GameObject* Find(std::string_view name) const;  // an active object by name
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    std::size_t ObjectCount() const;
    std::vector<GameObject*> AllObjects(bool includeInactive = true) const;

    // --- Time and the frame loop ---
    const Time& time() const { return time_; }
    void SetTimeScale(float scale);
    // Runs one frame of `unscaledDeltaTime` real seconds.
    void Frame(float unscaledDeltaTime);
    bool inFrame() const { return inFrame_; }
    // Something may have become active and enabled: components still waiting for their first frame
    // are looked at again. Until then the frame skips the wait list (it holds every component of
    // the scene's hidden objects).
    void NoteActivation() { startsPending_ = true; }
    void AddStageHandler(FrameStage stage, std::function<void()> handler);

    // Quitting the way a player quits: OnApplicationQuit on every component, then the quit handlers
    // (the store flush); the run loop stops after this frame.
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    Event<> applicationQuitting;
    // The window went to the background (or came back).
    void SetApplicationPaused(bool paused);

    Scheduler& scheduler() { return scheduler_; }
    Random& random() { return random_; }
    Services& services() { return services_; }
    template <typename T>
    T* service() const {
        return services_.Get<T>();
    }

  private:
    friend class GameObject;
    void RegisterComponent(Component& c);
    // Components grouped by their concrete type, so a search by type tests one member per group.
    struct TypeBucket {
        std::type_index type;
        std::vector<Component*> items;
        mutable std::vector<std::pair<std::type_index, bool>> isA;  // cached answers per searched type
    };
    template <typename T>
    static bool BucketIs(const TypeBucket& bucket) {
        if (bucket.items.empty()) return false;
        for (auto& [type, answer] : bucket.isA)
            if (type == typeid(T)) return answer;
        bool answer = dynamic_cast<T*>(bucket.items.front()) != nullptr;
        bucket.isA.emplace_back(typeid(T), answer);
        return answer;
    }
    static std::uint64_t CreationOrder(const Component* c) { return c->creationOrder_; }
    void ForgetRetiredComponents();
    void QueueComponentDestroy(Component& c) { pendingComponents_.push_back(c.ref()); }
    void RetireComponent(Component& c);
    void RunStage(FrameStage stage);
    void RunFixedSteps();
    void RunStarts();
    void RunHook(const std::vector<Component*>& list, void (Component::*hook)());
    void FlushDestroyed(bool release);
    void DestroyNow(GameObject& object);
    struct SceneEntry {
        std::string name;
        SceneBuilder builder;  // one-phase scenes
        ScenePrepare prepare;  // two-phase scenes
        SceneBuildFrom buildFrom;
    };
    const SceneEntry* FindScene(std::string_view name) const;
    void SetScene(SceneEntry entry);
    // With `payload` the preparation already ran; without it a two-phase scene prepares here.
    void SwitchScene(const std::string& name, std::any* payload = nullptr);
    void ActivatePreparedScenes();

    Time time_;
    double fixedAccumulator_ = 0.0;
    Scheduler scheduler_{time_};
    Random random_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    std::vector<TypeBucket> buckets_;
    std::unordered_map<std::type_index, std::size_t> bucketIndex_;
    // Only the components whose type overrides the hook, and those still waiting for Start.
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> pendingStart_;
    bool startsPending_ = false;
    std::uint64_t nextCreationOrder_ = 0;
    bool anyRetired_ = false;
    bool releasePending_ = false;       // dead objects still hold their memory
    bool sceneReleasePending_ = false;  // among them a whole scene's, worth handing back to the system
    // Since the last flush: the objects destroyed (their parents let go of them), and the objects
    // that lost a component (their lists are swept). A city holds tens of thousands of objects; a
    // pedestrian leaving must not walk them all.
    std::vector<GameObject*> retiredObjects_;
    std::vector<GameObject*> trimmedObjects_;
    std::vector<Ref<GameObject>> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponents_;
    std::vector<std::pair<std::string, TemplateFactory>> templates_;
    std::vector<SceneEntry> scenes_;
    std::vector<std::shared_ptr<SceneLoadOperation>> asyncLoads_;
    std::vector<std::vector<std::function<void()>>> stages_;
    std::string activeScene_;
    std::string pendingScene_;
    bool inFrame_ = false;
    int buildingScene_ = 0;
    bool quitRequested_ = false;
    bool quitHandled_ = false;
    // The destructor removes every object before the services, which components may still call.
    Services services_;
};

}  // namespace narik
