/*
 * Owns the game's objects, builds and switches its scenes, and drives each frame through a fixed
 * order of stages and component hooks. RegisterComponent sorts components into lists by the hooks
 * they need, and the frame walks those lists. Destruction has two steps: FlushDestroyed first runs
 * the hooks and marks things dead, and their memory is freed only at the end of a frame. A scene
 * load asked for during a frame waits until that frame's work is done, so objects do not vanish
 * under running hooks.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "platform/engine/FreedMemory.h"
#include "platform/engine/Log.h"

namespace narik {

// RunStage indexes stages_ by the enum value, so EndOfFrame must keep the highest value; the + 1
// gives it a slot of its own.
Engine::Engine(std::uint64_t seed)
    : random_(seed), stages_(static_cast<std::size_t>(FrameStage::EndOfFrame) + 1) {}

Engine::~Engine() {
    // A preparation still running may use what the scene registration captured; let it finish.
    for (auto& load : asyncLoads_) load->JoinWorker();
    // Every object goes before the services, so OnDestroy hooks may still unregister from them.
    std::vector<GameObject*> roots;
    // Roots are gathered before the first one is destroyed, because an OnDestroy hook may create
    // objects and so change objects_ during the loop.
    for (auto& o : objects_)
        if (!o->destroyed() && !o->transform().parent()) roots.push_back(o.get());
    for (GameObject* r : roots) DestroyNow(*r);
    ForgetRetiredComponents();
    objects_.clear();
    services_.Clear();
}

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& object = *owned;
    objects_.push_back(std::move(owned));
    if (parent) object.transform().SetParent(parent, false);
    return object;
}

// A delayed request holds a Ref, so an object that dies sooner is skipped when the time comes. An
// immediate one is queued once, with destroyPending_ turning away repeats. The object's memory
// outlasts this call even when the flush below runs at once.
void Engine::Destroy(GameObject& object, float delay) {
    if (object.destroyed() || object.destroyPending_) return;
    if (delay > 0.f) {
        scheduler_.After(delay, [this, ref = object.ref()] {
            if (GameObject* o = ref.get()) Destroy(*o);
        });
        return;
    }
    object.destroyPending_ = true;
    pendingDestroy_.push_back(object.ref());
    if (!inFrame_ && buildingScene_ == 0) FlushDestroyed(/*release=*/false);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    // Only whole trees survive a scene change; a child is kept through its root.
    Transform* root = object.transform().root();
    // Marks the tree as it stands now. SwitchScene tests the flag on roots only, so a child
    // attached later survives with its root, while a marked child that is detached later still
    // survives alone.
    std::vector<Transform*> stack{root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject().persistent_ = true;
        for (Transform* c : t->children()) stack.push_back(c);
    }
}

void Engine::RegisterTemplate(std::string name, TemplateFactory factory) {
    for (auto& [n, f] : templates_)
        if (n == name) {
            f = std::move(factory);
            return;
        }
    templates_.emplace_back(std::move(name), std::move(factory));
}

bool Engine::HasTemplate(std::string_view name) const {
    return std::any_of(templates_.begin(), templates_.end(), [&](const auto& t) { return t.first == name; });
}

GameObject* Engine::Instantiate(std::string_view templateName, Vec3 position, Quat rotation,
                                Transform* parent) {
    for (auto& [n, factory] : templates_) {
        if (n != templateName) continue;
        // The factory runs to its end before the parent and pose are set, so code it calls cannot
        // rely on the final position.
        GameObject& object = factory(*this);
        if (parent) object.transform().SetParent(parent, false);
        object.transform().SetPositionAndRotation(position, rotation);
        return &object;
    }
    Log::Warning("Unknown template \"" + std::string(templateName) + "\"");
    return nullptr;
}

// Keeps one entry per name. The whole entry is replaced, so a scene registered again with a
// preparation keeps nothing of its earlier plain builder.
void Engine::SetScene(SceneEntry entry) {
    for (auto& existing : scenes_)
        if (existing.name == entry.name) {
            existing = std::move(entry);
            return;
        }
    scenes_.push_back(std::move(entry));
}

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    SetScene({std::move(name), std::move(builder), {}, {}});
}

void Engine::RegisterScene(std::string name, ScenePrepare prepare, SceneBuildFrom build) {
    SetScene({std::move(name), {}, std::move(prepare), std::move(build)});
}

const Engine::SceneEntry* Engine::FindScene(std::string_view name) const {
    for (auto& s : scenes_)
        if (s.name == name) return &s;
    return nullptr;
}

bool Engine::HasScene(std::string_view name) const { return FindScene(name) != nullptr; }

// True means the name is known, not that the scene is up. During a frame only the name is kept, so
// of two calls in one frame the later wins. A preparation that throws still leaves the old scene
// in place.
bool Engine::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("Unknown scene \"" + std::string(name) + "\"");
        return false;
    }
    if (inFrame_) {
        pendingScene_ = std::string(name);
    } else {
        SwitchScene(std::string(name));
    }
    return true;
}

std::shared_ptr<const SceneLoadOperation> Engine::LoadSceneAsync(std::string_view name) {
    const SceneEntry* scene = FindScene(name);
    if (!scene) {
        Log::Error("Unknown scene \"" + std::string(name) + "\"");
        return nullptr;
    }
    auto load = std::make_shared<SceneLoadOperation>(scene->name);
    load->StartPreparation(scene->prepare);
    asyncLoads_.push_back(load);
    // Outside a frame, a load that is already prepared may switch before this returns; otherwise
    // the end of a later frame picks it up.
    if (!inFrame_) ActivatePreparedScenes();
    return load;
}

// Blocks until the workers finish but switches nothing; ActivatePreparedScenes does that
// afterwards.
void Engine::WaitForScenePreparations() {
    for (auto& load : asyncLoads_) load->JoinWorker();
}

void Engine::ActivatePreparedScenes() {
    // Only the oldest load may switch, so loads finish in the order they were asked for.
    while (!asyncLoads_.empty() && asyncLoads_.front()->prepared()) {
        std::shared_ptr<SceneLoadOperation> load = asyncLoads_.front();
        // Taken off the queue before the switch, because a scene builder may start another load
        // and change asyncLoads_. The local shared pointer keeps this one alive.
        asyncLoads_.erase(asyncLoads_.begin());
        load->JoinWorker();
        if (load->failed()) {
            // A failed load still counts as done, so its holder can stop waiting. The current
            // scene stays, and the next load in the queue gets its turn.
            load->MarkDone(true, 0.0);
            continue;
        }
        auto start = std::chrono::steady_clock::now();
        SwitchScene(load->sceneName(), load->hasPreparation_ ? &load->payload_ : nullptr);
        load->payload_.reset();
        load->MarkDone(false,
                       std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void Engine::SwitchScene(const std::string& name, std::any* payload) {
    const SceneEntry* found = FindScene(name);
    if (!found) return;
    SceneEntry scene = *found;  // the builder may register scenes
    std::any preparedHere;
    if (scene.prepare && !payload) {
        // A load that does not wait: prepare first, so a failure leaves the old scene standing.
        ScenePreparation preparation;
        try {
            preparedHere = scene.prepare(preparation);
        } catch (const std::exception& e) {
            Log::Error("Preparing scene \"" + name + "\" failed: " + e.what());
            return;
        }
        payload = &preparedHere;
    }
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->destroyed() && !o->persistent_ && !o->transform().parent()) roots.push_back(o.get());
    // Roots are queued by hand so that one flush handles them all; outside a frame, Destroy would
    // flush after each one.
    for (GameObject* r : roots) {
        r->destroyPending_ = true;
        pendingDestroy_.push_back(r->ref());
    }
    FlushDestroyed(/*release=*/false);
    if (!roots.empty()) sceneReleasePending_ = true;
    // Sent after the old objects' hooks have run and while activeScene_ still holds the old name.
    // The first load has no old scene to report.
    if (!activeScene_.empty()) sceneUnloaded.Invoke(activeScene_);
    activeScene_ = name;
    // An object destroyed while the scene is built (a second single instance removing itself in
    // its Awake) goes once the builder is done with it.
    ++buildingScene_;
    if (scene.buildFrom) {
        std::any empty;
        scene.buildFrom(*this, payload ? *payload : empty);
    } else if (scene.builder) {
        scene.builder(*this);
    }
    // A count rather than a flag, because a builder may itself load a scene. The inner switch then
    // goes from 2 to 1 and skips the flush below; the outer one reaches 0 and runs it.
    --buildingScene_;
    if (!inFrame_ && buildingScene_ == 0) FlushDestroyed(/*release=*/false);
    sceneLoaded.Invoke(activeScene_);
}

// Searches in creation order, so the oldest active object wins when names repeat. Inactive objects
// are not found.
GameObject* Engine::Find(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->destroyed() && o->activeInHierarchy() && o->name == name) return o.get();
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (!o->destroyed() && o->activeInHierarchy() && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroyed() && o->activeInHierarchy() && o->tag == tag) out.push_back(o.get());
    return out;
}

std::size_t Engine::ObjectCount() const {
    return static_cast<std::size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return !o->destroyed(); }));
}

std::vector<GameObject*> Engine::AllObjects(bool includeInactive) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroyed() && (includeInactive || o->activeInHierarchy())) out.push_back(o.get());
    return out;
}

// Zero stops game time while unscaled time runs on; negative values become zero, so game time
// cannot run backwards.
void Engine::SetTimeScale(float scale) { time_.timeScale = std::max(0.f, scale); }

void Engine::AddStageHandler(FrameStage stage, std::function<void()> handler) {
    stages_[static_cast<std::size_t>(stage)].push_back(std::move(handler));
}

void Engine::RunStage(FrameStage stage) {
    auto& handlers = stages_[static_cast<std::size_t>(stage)];
    for (std::size_t i = 0; i < handlers.size(); ++i) handlers[i]();
}

void Engine::RunFixedSteps() {
    // Game time is saved up and spent in whole steps. With a step of 0.02, a frame of 0.05 runs
    // two steps and carries 0.01 over, giving a fixedStepFraction of 0.5.
    fixedAccumulator_ += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    // Float error must not eat a step: 0.02 accumulated 50 times is one second, fifty steps.
    while (fixedAccumulator_ + 1e-7 >= step) {
        fixedAccumulator_ -= step;
        time_.inFixedStep = true;
        time_.fixedTime += step;
        RunHook(fixedUpdaters_, &Component::FixedUpdate);
        RunStage(FrameStage::PhysicsStep);
        time_.inFixedStep = false;
    }
    // The small tolerance can take a step slightly early: 0.01999995 minus 0.02 leaves a tiny
    // negative rest, which is dropped here to keep the fraction from going below 0.
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
    time_.fixedStepFraction = static_cast<float>(std::min(1.0, fixedAccumulator_ / step));
}

void Engine::RunHook(const std::vector<Component*>& list, void (Component::*hook)()) {
    // Components added during the loop wait for the next frame.
    for (std::size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        // The started_ test keeps hooks from running before Start. Since fixed steps come before
        // RunStarts in a frame, a new component gets its first FixedUpdate in a later frame than
        // its Start.
        if (c->started_ && c->isActiveAndEnabled()) (c->*hook)();
    }
}

// Must be called on a fully built component, since typeid has to see the concrete type and hooks_
// decides the lists. A mask left at its default puts the component in all three.
void Engine::RegisterComponent(Component& c) {
    c.creationOrder_ = nextCreationOrder_++;
    components_.push_back(&c);
    std::type_index type(typeid(c));
    // The current bucket count is the index a new type will get: with three buckets, a fourth type
    // is stored as 3 and its bucket is then appended. A known type keeps its old index.
    auto [it, added] = bucketIndex_.try_emplace(type, buckets_.size());
    if (added) buckets_.push_back(TypeBucket{type, {}, {}});
    buckets_[it->second].items.push_back(&c);
    if (c.hooks_ & kHookFixedUpdate) fixedUpdaters_.push_back(&c);
    if (c.hooks_ & kHookUpdate) updaters_.push_back(&c);
    if (c.hooks_ & kHookLateUpdate) lateUpdaters_.push_back(&c);
    pendingStart_.push_back(&c);
    startsPending_ = true;
}

void Engine::RunStarts() {
    // Components added by a Start also start in this frame; inactive ones wait for activation.
    if (!startsPending_) return;
    // Cleared before the loop, so a request raised by a Start inside it is kept for the next
    // frame.
    startsPending_ = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c->destroyed()) continue;
        if (!c->isActiveAndEnabled()) {
            // Waiting components are packed to the front in order. If A and C are inactive and B
            // is ready, A goes to slot 0 and C to slot 1, and the list is cut to two.
            pendingStart_[kept++] = c;
            continue;
        }
        c->started_ = true;
        c->Start();
    }
    pendingStart_.resize(kept);
}

void Engine::Frame(float unscaledDeltaTime) {
    inFrame_ = true;
    float dt = std::max(0.f, unscaledDeltaTime);
    ++time_.frameCount;
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    // The cap applies to game time only; unscaledTime takes the full step. Cap aside, 0.02 s at a
    // timeScale of 0.5 advances game time by 0.01 s.
    time_.deltaTime = std::min(dt * time_.timeScale, Time::kMaximumDeltaTime);
    time_.time += time_.deltaTime;

    RunStage(FrameStage::Input);
    RunFixedSteps();
    RunStage(FrameStage::AfterPhysics);
    RunStarts();
    RunHook(updaters_, &Component::Update);
    scheduler_.Run();
    RunStage(FrameStage::Tweens);
    RunStage(FrameStage::Agents);
    RunHook(lateUpdaters_, &Component::LateUpdate);
    RunStage(FrameStage::Render);
    FlushDestroyed(/*release=*/true);
    // Cleared before the scene switches below, so each switch can flush what its builder
    // destroyed, and a load asked for by a builder happens at once.
    inFrame_ = false;
    if (!pendingScene_.empty()) {
        std::string next = std::exchange(pendingScene_, {});
        SwitchScene(next);
    }
    ActivatePreparedScenes();
    // Runs after the scene switches, so these handlers already see the new scene.
    RunStage(FrameStage::EndOfFrame);
}

// The order matters: scheduled work stops first, OnDisable answers an unmatched OnEnable, and
// OnDestroy goes only to components that were awoken. The life flag falls last, so the hooks still
// see a live component.
void Engine::RetireComponent(Component& c) {
    scheduler_.StopAllRoutines(c);
    scheduler_.CancelAllInvokes(c);
    if (c.enableNotified_) {
        c.enableNotified_ = false;
        c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
    c.life_->alive = false;
    anyRetired_ = true;
    // The owner may outlive this component, so it is noted here for the release step to drop the
    // dead component from it.
    trimmedObjects_.push_back(&c.gameObject());
}

void Engine::DestroyNow(GameObject& object) {
    // An object may be queued along with its parent and already be gone through that parent, so a
    // second visit does nothing.
    if (object.destroyed()) return;
    // Children go first, each after its hooks, then the object itself.
    for (Transform* child : std::vector<Transform*>(object.transform().children()))
        DestroyNow(child->gameObject());
    object.DeactivateComponents();
    // Indexed with the size read again on each turn, so a component added by a hook is retired
    // too.
    for (std::size_t i = 0; i < object.components_.size(); ++i)
        if (!object.components_[i]->destroyed()) RetireComponent(*object.components_[i]);
    object.life_->alive = false;
    anyRetired_ = true;
    retiredObjects_.push_back(&object);
}

// These lists hold raw pointers and the test reads each component, so this must run before any
// memory is freed. A new list of components has to be swept here as well, or it would keep
// dangling pointers.
void Engine::ForgetRetiredComponents() {
    // Forget dead components first, then free them with their objects.
    auto dead = [](Component* c) { return c->destroyed(); };
    std::erase_if(components_, dead);
    for (auto& bucket : buckets_) std::erase_if(bucket.items, dead);
    std::erase_if(fixedUpdaters_, dead);
    std::erase_if(updaters_, dead);
    std::erase_if(lateUpdaters_, dead);
    std::erase_if(pendingStart_, dead);
}

void Engine::FlushDestroyed(bool release) {
    // OnDestroy hooks may destroy further objects; loop until nothing is pending.
    while (!pendingDestroy_.empty() || !pendingComponents_.empty()) {
        // The list is swapped out before the walk, so hooks that queue more write to a fresh one,
        // which the next pass handles.
        auto components = std::exchange(pendingComponents_, {});
        for (auto& ref : components)
            if (Component* c = ref.get()) RetireComponent(*c);
        auto objects = std::exchange(pendingDestroy_, {});
        for (auto& ref : objects)
            if (GameObject* o = ref.get()) DestroyNow(*o);
    }
    if (anyRetired_) {
        anyRetired_ = false;
        ForgetRetiredComponents();
        // A dead child is detached from a living parent, so the parent keeps no pointer to memory
        // that is about to go. Where both died, the link can stay.
        for (GameObject* o : std::exchange(retiredObjects_, {}))
            if (Transform* p = o->transform().parent(); p && !p->gameObject().destroyed())
                o->transform().SetParent(nullptr, false);
        // Remembers deaths from flushes that may not free memory, so the next releasing flush
        // sweeps them even if nothing died in between.
        releasePending_ = true;
    }
    // Memory goes only at the end of a frame: a button handler run outside one (a test, the
    // start-up) may load a scene that destroys the very button still on the call stack.
    // Nothing died: nothing to sweep (most frames of a city of ten thousand parts).
    if (!release || !releasePending_) return;
    releasePending_ = false;
    // Every object listed is still in memory: objects are freed only below.
    for (GameObject* o : std::exchange(trimmedObjects_, {}))
        if (!o->destroyed())
            std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed(); });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed(); });
    // Done only after a scene change that removed objects, not after each ordinary destruction.
    if (std::exchange(sceneReleasePending_, false)) ReturnFreedMemoryToSystem();
}

void Engine::Quit() {
    if (quitHandled_) return;
    // Set before the hooks, so a hook that calls Quit again returns at once and nothing is
    // notified twice.
    quitHandled_ = true;
    quitRequested_ = true;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && !c->destroyed() && c->awoken_) c->OnApplicationQuit();
    }
    applicationQuitting.Invoke();
}

void Engine::SetApplicationPaused(bool paused) {
    // Reads the size on each turn, so components added by a hook are reached as well; those not
    // yet awoken are passed over.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && !c->destroyed() && c->awoken_) c->OnApplicationPause(paused);
    }
}

}  // namespace narik
