#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TimeSpan.h"

namespace narik {

class KeyValueStore;

// The city's one clock of in-game time: whole minutes since the start of the player's first day,
// carried from run to run under "SavedTime". One minute passes every dayLength / 1440 seconds of
// game time, and every minute is announced through WorldTimeChanged, also each minute a jump
// passes over, so nothing that waits for a particular minute misses it.
class WorldTime : public Component {
  public:
    static constexpr int kMinutesPerDay = 1440;

    // (sender, the minute announced). Handlers run in the order they subscribed.
    Event<WorldTime&, TimeSpan> WorldTimeChanged;
    // Seconds of game time per in-game day; a scene setting.
    float dayLength = 1440.f;
    // Time since the start of day 0; loaded on the first frame.
    TimeSpan currentTime;

    // Seconds of game time per in-game minute.
    float minuteLength() const { return dayLength / kMinutesPerDay; }

    void LoadTime();
    // Writes the clock under "SavedTime" and flushes the store.
    void SaveTime();
    // Jumps forward by whole hours (sleeping), announcing every minute from the old time to the new,
    // both included, then saves.
    void AddHours(int hours);
    // Jumps forward to the next hours:minutes of the day (a full day ahead when it is that time now),
    // announcing every minute on the way, then saves. A time of day outside 00:00..23:59 is refused.
    void SetTime(int hours, int minutes);
    // Announces every minute from oldTime to newTime, both ends included, within this call.
    void CheckAndInvokeSchedules(TimeSpan oldTime, TimeSpan newTime);

    bool loaded() const { return loaded_; }

    void Start() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

  private:
    KeyValueStore* store() const;
    bool ClockStopped() const;
    void Announce(TimeSpan t);
    Routine AddMinute();

    bool loaded_ = false;
    double nextMinuteAt_ = 0.0;
};

}  // namespace narik
