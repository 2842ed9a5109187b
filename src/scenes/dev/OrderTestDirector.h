#pragma once

#include "platform/engine/Component.h"

namespace narik {

class Button;
class Kiv_OrderManager;

// Plays the phone for a screenshot: presses the phone's own buttons at set times, as a player
// would — open the phone and the app, go online, and (optionally) accept the first order.
class OrderTestDirector : public Component {
  public:
    Kiv_OrderManager* orders = nullptr;
    Button* phoneButton = nullptr;
    Button* appIcon = nullptr;
    Button* statusButton = nullptr;
    Button* terima = nullptr;
    bool acceptOrder = false;

    void Update() override;

  private:
    int step_ = 0;
    float acceptAt_ = -1.f;
};

}  // namespace narik
