#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/Ref.h"
#include "platform/engine/TimeSpan.h"

namespace narik {

class WorldTime;

// A listener's hold on the clock's minute event. The clock may go first when a scene ends, so the
// hold remembers it weakly and lets go only of a clock that is still there.
class WorldTimeSubscription {
  public:
    using Handler = std::function<void(WorldTime&, TimeSpan)>;

    WorldTimeSubscription() = default;
    ~WorldTimeSubscription() { Reset(); }
    WorldTimeSubscription(const WorldTimeSubscription&) = delete;
    WorldTimeSubscription& operator=(const WorldTimeSubscription&) = delete;

    // Replaces any earlier subscription; a null clock leaves none.
    void Subscribe(WorldTime* clock, Handler handler);
    void Reset();
    bool active() const;

  private:
    Ref<WorldTime> clock_;
    std::uint64_t token_ = 0;
};

}  // namespace narik
