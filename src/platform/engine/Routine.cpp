#include "platform/engine/Routine.h"

#include <exception>
#include <string>

#include "platform/engine/Log.h"

namespace narik {

void Routine::promise_type::unhandled_exception() {
    // The game throws nothing of its own; a library exception escaping a routine ends that
    // routine and is logged, rather than taking the whole game down mid-ride.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine stopped by exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown exception");
    }
}

bool Routine::Ready(const Time& time) const {
    if (done()) return false;
    const RoutineWait& w = handle_.promise().wait;
    switch (w.kind) {
        case RoutineWait::Kind::None:
            return true;
        case RoutineWait::Kind::GameTime:
            return time.time >= w.until;
        case RoutineWait::Kind::RealTime:
            return time.unscaledTime >= w.until;
        case RoutineWait::Kind::Frame:
            return time.frameCount > w.afterFrame;
        case RoutineWait::Kind::Condition:
            return !w.condition || w.condition();
    }
    return true;
}

void Routine::Resume(const Time& time) {
    if (done()) return;
    handle_.promise().time = &time;
    handle_.promise().wait = RoutineWait{};
    handle_.resume();
}

}  // namespace narik
