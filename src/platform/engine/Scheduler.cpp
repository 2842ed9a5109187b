/*
 * Keeps delayed calls and coroutines in two lists and advances both from Run, calls first. Invoke
 * and After queue entries that RunInvokes fires once their clock reaches the due time;
 * StartRoutine runs a coroutine to its first wait and RunRoutines resumes it when that wait is
 * over. Cancelling and stopping only set a flag, and entries are erased at the end of a pass, so
 * running code may cancel or stop while the lists are walked.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>

#include "platform/engine/Component.h"

namespace narik {

namespace {
// A repeating call whose rate is far below the frame step is caught up, but never without bound.
constexpr int kMaxCatchUpPerFrame = 64;
}  // namespace

void Scheduler::Invoke(Component& owner, std::string name, double delay, double repeatRate, bool realTime) {
    InvokeEntry e;
    e.owner = owner.ref();
    e.key = &owner;
    e.name = std::move(name);
    e.due = Now(realTime) + std::max(0.0, delay);
    e.repeatRate = repeatRate;
    e.realTime = realTime;
    e.sequence = nextSequence_++;
    invokes_.push_back(std::move(e));
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view name) {
    for (auto& e : invokes_)
        if (e.key == &owner && e.name == name) e.cancelled = true;
}

void Scheduler::CancelAllInvokes(const Component& owner) {
    for (auto& e : invokes_)
        if (e.key == &owner) e.cancelled = true;
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
        // The key is a bare address kept after the component dies, so the owner reference must
        // still be live for the call to count.
        return !e.cancelled && e.key == &owner && e.name == name && e.owner;
    });
}

void Scheduler::After(double delay, std::function<void()> action) {
    InvokeEntry e;
    e.action = std::move(action);
    // Measured on game time, so a paused game holds the action back; repeatRate keeps its default
    // of -1, which makes the entry fire once.
    e.due = time_.time + std::max(0.0, delay);
    e.sequence = nextSequence_++;
    invokes_.push_back(std::move(e));
}

void Scheduler::Fire(InvokeEntry& entry) {
    if (entry.action) {
        entry.action();
        return;
    }
    if (Component* c = entry.owner.get()) c->CallOperation(entry.name);
}

void Scheduler::RunInvokes() {
    // Due calls in order of due time, then of scheduling; calls scheduled while running wait for
    // the next frame even with a zero delay.
    std::size_t count = invokes_.size();
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < count; ++i) {
        auto& e = invokes_[i];
        if (!e.cancelled && e.due <= Now(e.realTime)) due.push_back(i);
    }
    std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        const auto& ea = invokes_[a];
        const auto& eb = invokes_[b];
        return ea.due != eb.due ? ea.due < eb.due : ea.sequence < eb.sequence;
    });
    for (std::size_t index : due) {
        // Catches up missed repeats: with due 1.0, rate 0.25 and the clock at 1.5 it fires for
        // 1.0, 1.25 and 1.5, then stops at 1.75. Past the limit, the rest stays due for the next
        // frame.
        for (int n = 0; n < kMaxCatchUpPerFrame; ++n) {
            InvokeEntry& e = invokes_[index];  // re-read: Fire may grow the vector
            if (e.cancelled || e.due > Now(e.realTime)) break;
            if (!e.action && !e.owner) {
                e.cancelled = true;
                break;
            }
            if (e.repeatRate < 0) {
                // A negative rate means a single call. It is marked before firing, so the callee
                // can invoke the same name again and IsInvoking sees only the new entry.
                e.cancelled = true;
                Fire(invokes_[index]);
                break;
            }
            // The floor makes due move forward even when the rate is zero.
            e.due += std::max(e.repeatRate, 1e-4);
            Fire(invokes_[index]);
        }
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled || (!e.action && !e.owner); });
}

void Scheduler::StartRoutine(Component& owner, std::string name, Routine routine) {
    if (!routine.valid()) return;
    auto entry = std::make_unique<RoutineEntry>();
    entry->owner = owner.ref();
    entry->key = &owner;
    entry->name = std::move(name);
    entry->routine = std::move(routine);
    // The entry is listed before its first run, so the routine can be stopped by name from inside
    // it. Growing the vector moves only the unique_ptrs, so this pointer stays good.
    RoutineEntry* raw = entry.get();
    routines_.push_back(std::move(entry));
    ++runningDepth_;
    raw->routine.Resume(time_);
    --runningDepth_;
}

void Scheduler::StopRoutine(const Component& owner, std::string_view name) {
    for (auto& r : routines_)
        if (r->key == &owner && r->name == name) r->stopped = true;
}

void Scheduler::StopAllRoutines(const Component& owner) {
    for (auto& r : routines_)
        if (r->key == &owner) r->stopped = true;
}

bool Scheduler::IsRoutineRunning(const Component& owner, std::string_view name) const {
    return std::any_of(routines_.begin(), routines_.end(), [&](const auto& r) {
        return r->key == &owner && r->name == name && !r->stopped && !r->routine.done() && r->owner;
    });
}

std::size_t Scheduler::RunningRoutineCount() const {
    return static_cast<std::size_t>(std::count_if(
        routines_.begin(), routines_.end(), [](const auto& r) { return !r->stopped && !r->routine.done(); }));
}

void Scheduler::RunRoutines() {
    ++runningDepth_;
    // The count is fixed up front: routines started during the pass have already run to their
    // first wait and are checked next frame.
    for (std::size_t i = 0, n = routines_.size(); i < n; ++i) {
        RoutineEntry* r = routines_[i].get();
        if (r->stopped || !r->owner) continue;
        if (r->routine.Ready(time_)) r->routine.Resume(time_);
    }
    --runningDepth_;
    // Frames are only destroyed here, never while one of them is executing.
    if (runningDepth_ == 0)
        std::erase_if(routines_, [](const auto& r) { return r->stopped || r->routine.done() || !r->owner; });
}

void Scheduler::Run() {
    RunInvokes();
    RunRoutines();
}

}  // namespace narik
