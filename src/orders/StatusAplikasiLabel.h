#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Vec.h"
#include "ui/Palette.h"

namespace narik {

class Image;
class Kiv_OrderManager;
class Text;

// The profile's status button says what the app is now, "Online" or "Offline", in the status
// colours, so the player reads the state where they tap to change it.
class StatusAplikasiLabel : public Component {
  public:
    Kiv_OrderManager* orderManager = nullptr;
    Text* caption = nullptr;
    Image* background = nullptr;
    Color onlineColor = ui::kOk;
    Color offlineColor = ui::kIdle;

    void Update() override;

  private:
    int shown_ = -1;  // the state on screen: -1 none yet, 0 offline, 1 online
};

}  // namespace narik
