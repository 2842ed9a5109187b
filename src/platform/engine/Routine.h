#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/engine/Time.h"

namespace narik {

// What a suspended routine waits for before the scheduler resumes it.
struct RoutineWait {
    enum class Kind { None, GameTime, RealTime, Frame, Condition };
    Kind kind = Kind::None;
    double until = 0.0;               // game or real time to reach
    std::int64_t afterFrame = 0;      // resume once frameCount exceeds this
    std::function<bool()> condition;  // resume once true
};

// A resumable routine: a C++20 coroutine that co_awaits WaitSeconds, WaitRealSeconds, NextFrame or
// WaitUntil. Started by Component::StartRoutine, it runs at once up to its first wait, as a player's
// action expects its first effect in the same frame.
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        const Time* time = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    // True when its wait is over (or it has none).
    bool Ready(const Time& time) const;
    void Resume(const Time& time);

  private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace routine_detail {
template <typename Setter>
struct Awaiter {
    Setter set;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        auto& p = h.promise();
        p.wait = RoutineWait{};
        set(p.wait, *p.time);
    }
    void await_resume() const noexcept {}
};
template <typename Setter>
Awaiter<Setter> MakeAwaiter(Setter s) {
    return Awaiter<Setter>{std::move(s)};
}
}  // namespace routine_detail

// Waits t seconds of game time (stops while paused, runs fast with the speed key).
inline auto WaitSeconds(double seconds) {
    return routine_detail::MakeAwaiter([seconds](RoutineWait& w, const Time& t) {
        w.kind = RoutineWait::Kind::GameTime;
        w.until = t.time + seconds;
    });
}
// Waits t seconds of real time, also while the game is paused.
inline auto WaitRealSeconds(double seconds) {
    return routine_detail::MakeAwaiter([seconds](RoutineWait& w, const Time& t) {
        w.kind = RoutineWait::Kind::RealTime;
        w.until = t.unscaledTime + seconds;
    });
}
inline auto NextFrame() {
    return routine_detail::MakeAwaiter([](RoutineWait& w, const Time& t) {
        w.kind = RoutineWait::Kind::Frame;
        w.afterFrame = t.frameCount;
    });
}
inline auto WaitUntil(std::function<bool()> condition) {
    return routine_detail::MakeAwaiter([c = std::move(condition)](RoutineWait& w, const Time&) mutable {
        w.kind = RoutineWait::Kind::Condition;
        w.condition = std::move(c);
    });
}

}  // namespace narik
