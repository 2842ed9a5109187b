#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"

namespace narik {

class Component;

// Delayed calls by name and resumable routines, run once a frame after the every-frame hooks.
// Delayed calls outlive a disabled component (only destroying it cancels them); routines stop when
// their object is deactivated or destroyed.
class Scheduler {
  public:
    explicit Scheduler(const Time& time) : time_(time) {}

    void Invoke(Component& owner, std::string name, double delay, double repeatRate, bool realTime);
    void CancelInvoke(const Component& owner, std::string_view name);
    void CancelAllInvokes(const Component& owner);
    bool IsInvoking(const Component& owner, std::string_view name) const;

    // Engine-internal delayed action on game time (delayed destroy).
    void After(double delay, std::function<void()> action);

    void StartRoutine(Component& owner, std::string name, Routine routine);
    void StopRoutine(const Component& owner, std::string_view name);
    void StopAllRoutines(const Component& owner);
    bool IsRoutineRunning(const Component& owner, std::string_view name) const;
    std::size_t RunningRoutineCount() const;

    void Run();

  private:
    struct InvokeEntry {
        Ref<Component> owner;
        const Component* key = nullptr;
        std::string name;
        std::function<void()> action;  // engine-internal entries
        double due = 0;
        double repeatRate = -1;
        bool realTime = false;
        std::uint64_t sequence = 0;
        bool cancelled = false;
    };
    struct RoutineEntry {
        Ref<Component> owner;
        const Component* key = nullptr;
        std::string name;
        Routine routine;
        bool stopped = false;
    };
    double Now(bool realTime) const { return realTime ? time_.unscaledTime : time_.time; }
    void RunInvokes();
    void RunRoutines();
    void Fire(InvokeEntry& entry);

    const Time& time_;
    std::vector<InvokeEntry> invokes_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::uint64_t nextSequence_ = 0;
    int runningDepth_ = 0;
};

}  // namespace narik
