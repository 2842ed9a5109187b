#pragma once

#include "platform/engine/Component.h"

namespace narik {

class Kiv_OrderManager;
class RandomizeNPCChar;

// The customer on and off the motorcycle.
class NPCNaikMotor : public Component {
  public:
    float maxSpeedJemputCustomer = 10.f;  // m/s: boarding and delivery only below this
    Kiv_OrderManager* orderManager = nullptr;
    RandomizeNPCChar* randomNPC = nullptr;
    static inline bool npcOnMotor = false;  // a customer sits on the motorcycle

    // Takes the customer off the seat: detached, upright, and no longer counted as aboard.
    void NPCTidakDiMotor();
};

}  // namespace narik
