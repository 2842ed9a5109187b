#pragma once

#include "platform/engine/Component.h"

namespace narik {

class Text;

// The clock in the phone's status bar and on its home screen: the time of day of the player's own
// device, as a real phone shows it.
class PhoneClock : public Component {
  public:
    Text* statusBarText = nullptr;  // "07:45"
    Text* homeText = nullptr;       // the home screen's large clock

    void Update() override;

  private:
    int shownMinute_ = -1;
};

}  // namespace narik
