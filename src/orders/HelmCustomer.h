#pragma once

#include "platform/engine/Component.h"

namespace narik {

class RandomizeNPCChar;

// On the helmet inside each customer body: tells the character picker which object is the helmet,
// so it can be hidden while the customer waits and shown once they ride.
class HelmCustomer : public Component {
  public:
    void Start() override;

  private:
    RandomizeNPCChar* randomNPC_ = nullptr;
};

}  // namespace narik
