/*
 * Ties a component to the object that holds it and, through that object, to the engine. Delayed
 * calls and routines are handed to the engine's scheduler with the component as their owner, so
 * they can be cancelled per component. Operations are stored by name and looked up only when a
 * call runs, while enabling and disabling sends OnEnable and OnDisable in matched pairs.
 */
#include "platform/engine/Component.h"

#include <algorithm>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace narik {

// The flag sits in shared memory that is also given to each Ref, so it can still be read after the
// component is gone.
Component::~Component() { life_->alive = false; }

Transform& Component::transform() const { return gameObject_->transform(); }
Engine& Component::engine() const { return gameObject_->engine(); }
const Time& Component::time() const { return gameObject_->engine().time(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && life_->alive && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // A component disabled before its first frame still waits in the engine's start list, so the
    // engine is told that it may now be ready.
    if (value && gameObject_ && !started_) gameObject_->engine().NoteActivation();
    if (!awoken_ || destroyed() || !gameObject_->activeInHierarchy()) return;
    if (value && !enableNotified_) {
        // Set before the hook runs, so a SetEnabled call made inside OnEnable sees the new state.
        enableNotified_ = true;
        OnEnable();
    } else if (!value && enableNotified_) {
        enableNotified_ = false;
        OnDisable();
    }
}

void Component::RegisterOperation(std::string name, std::function<void()> operation) {
    for (auto& [n, op] : operations_)
        if (n == name) {
            // Registering a name again replaces its operation, and calls already waiting under
            // that name run the new one.
            op = std::move(operation);
            return;
        }
    operations_.emplace_back(std::move(name), std::move(operation));
}

void Component::CallOperation(std::string_view name) {
    for (auto& [n, op] : operations_)
        if (n == name) {
            op();
            return;
        }
    Log::Warning("Delayed call to unknown operation \"" + std::string(name) + "\" on " + gameObject_->name);
}

void Component::Invoke(std::string_view name, float delay, bool realTime) {
    engine().scheduler().Invoke(*this, std::string(name), delay, -1.0, realTime);
}

void Component::InvokeRepeating(std::string_view name, float delay, float repeatRate, bool realTime) {
    // A negative rate becomes 0, so it cannot be confused with the -1 that Invoke passes for a
    // single call.
    engine().scheduler().Invoke(*this, std::string(name), delay, std::max(repeatRate, 0.f), realTime);
}

void Component::CancelInvoke(std::string_view name) { engine().scheduler().CancelInvoke(*this, name); }
void Component::CancelInvoke() { engine().scheduler().CancelAllInvokes(*this); }
bool Component::IsInvoking(std::string_view name) const {
    return engine().scheduler().IsInvoking(*this, name);
}

void Component::StartRoutine(std::string name, Routine routine) {
    // Like a coroutine started on an inactive object, a routine needs a live, active owner.
    if (destroyed() || !gameObject_->activeInHierarchy()) {
        Log::Warning("Routine \"" + name + "\" not started: " + gameObject_->name + " is inactive");
        return;
    }
    engine().scheduler().StartRoutine(*this, std::move(name), std::move(routine));
}

void Component::StopRoutine(std::string_view name) { engine().scheduler().StopRoutine(*this, name); }
void Component::StopAllRoutines() { engine().scheduler().StopAllRoutines(*this); }
bool Component::IsRoutineRunning(std::string_view name) const {
    return engine().scheduler().IsRoutineRunning(*this, name);
}

}  // namespace narik
