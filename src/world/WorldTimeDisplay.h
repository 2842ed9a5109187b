#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/TimeSpan.h"
#include "world/WorldTimeSubscription.h"

namespace narik {

class Text;
class WorldTime;

// The clock on the street's screen: the time of day as "hh:mm" and the weekday's Indonesian name,
// refreshed on every minute the clock announces.
class WorldTimeDisplay : public Component {
  public:
    WorldTime* worldTime = nullptr;
    Text* displayTimeText = nullptr;
    Text* displayDayText = nullptr;

    // Day 0 is "Minggu", day 1 "Senin", … day 6 "Sabtu"; anything else (a negative clock) the
    // joke name.
    static std::string GetDayName(int dayNumber);

    void Start() override;
    void OnDestroy() override;

  private:
    void Show(TimeSpan t);
    WorldTimeSubscription subscription_;
};

}  // namespace narik
