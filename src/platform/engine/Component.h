#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"

namespace narik {

class Engine;
class GameObject;
class Transform;
class Routine;
struct Time;
// Defined by the physics service.
class Collider;
struct Collision;
struct ControllerColliderHit;

// Base of every component. The frame loop calls the hooks; a component overrides those it needs.
// Plain fields hold its settings; its header reads as its data model.
class Component {
  public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Engine& engine() const;
    const Time& time() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return !life_->alive; }

    template <typename T>
    Ref<T> RefAs() {
        return Ref<T>(static_cast<T*>(this), life_);
    }
    Ref<Component> ref() { return Ref<Component>(this, life_); }

    // Lookups on the same object, its children or its parents.
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    // --- Lifecycle hooks, in the order the frame loop calls them. ---
    virtual void Awake() {}        // created (first time its object is active)
    virtual void OnEnable() {}     // enabled, or its object activated
    virtual void Start() {}        // first frame, before its first Update
    virtual void FixedUpdate() {}  // every physics step
    virtual void Update() {}       // every frame
    virtual void LateUpdate() {}   // after every frame
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}

    // --- Delayed calls addressed by name. A name is registered once with the operation it calls. ---
    void RegisterOperation(std::string name, std::function<void()> operation);
    // Calls the named operation after `delay` seconds (game time unless `realTime`).
    void Invoke(std::string_view name, float delay, bool realTime = false);
    // Calls it after `delay`, then every `repeatRate` seconds.
    void InvokeRepeating(std::string_view name, float delay, float repeatRate, bool realTime = false);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // --- Resumable routines started and stopped by name. ---
    void StartRoutine(std::string name, Routine routine);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;

  protected:
    Component() = default;

  private:
    friend class GameObject;
    friend class Engine;
    friend class Scheduler;
    void CallOperation(std::string_view name);

    std::vector<std::pair<std::string, std::function<void()>>> operations_;

    GameObject* gameObject_ = nullptr;
    std::shared_ptr<ObjectLife> life_ = std::make_shared<ObjectLife>();
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable sent and not yet matched by OnDisable
    unsigned hooks_ = ~0u;         // which per-frame hooks the concrete type overrides
    std::uint64_t creationOrder_ = 0;
};

// Per-frame hooks a component type overrides, found at compile time: `&T::Update` names
// Component's own member unless T (or a base between) overrides it. The frame loop then walks only
// the components that have work, not every collider and mesh of the city.
enum ComponentHook : unsigned { kHookFixedUpdate = 1u, kHookUpdate = 2u, kHookLateUpdate = 4u };

template <typename T>
constexpr unsigned ComponentHooksOf() {
    unsigned hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        hooks |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) hooks |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) hooks |= kHookLateUpdate;
    return hooks;
}

}  // namespace narik

// The lookups above are defined with GameObject; every user of a component gets them.
#include "platform/engine/GameObject.h"
