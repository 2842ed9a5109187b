#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/TimeSpan.h"
#include "world/WorldTimeSubscription.h"

namespace narik {

class WorldTime;

// Actions the scene sets up at times of day (lamps on in the evening, off in the morning). Each
// runs once a day when the clock reaches its minute, also when a jump of the clock passes over it.
class WorldTimeEvent : public Component {
  public:
    struct Schedule {
        int Hour = 0;    // 0..23
        int Minute = 0;  // 0..59
        std::function<void()> action;
    };

    WorldTime* worldTime = nullptr;
    std::vector<Schedule> schedules;

    // Runs the first schedule in list order for t's hour and minute; a later one for the same
    // minute never runs.
    void CheckSchedule(WorldTime& sender, TimeSpan t);

    void Start() override;
    void OnDestroy() override;

  private:
    WorldTimeSubscription subscription_;
};

}  // namespace narik
