/*
 * Listens to the clock from Start until OnDestroy and, at each announced minute, looks for a
 * schedule with that hour and minute, whatever the day.
 */
#include "world/WorldTimeEvent.h"

#include <algorithm>

#include "world/WorldTime.h"

namespace narik {

void WorldTimeEvent::Start() {
    subscription_.Subscribe(worldTime, [this](WorldTime& sender, TimeSpan t) { CheckSchedule(sender, t); });
}

void WorldTimeEvent::OnDestroy() { subscription_.Reset(); }

void WorldTimeEvent::CheckSchedule(WorldTime&, TimeSpan t) {
    const int hour = t.Hours(), minute = t.Minutes();
    const auto first = std::find_if(schedules.begin(), schedules.end(),
                                    [&](const Schedule& s) { return s.Hour == hour && s.Minute == minute; });
    // An empty action does nothing, yet still hides later entries for its minute.
    if (first != schedules.end() && first->action) first->action();
}

}  // namespace narik
