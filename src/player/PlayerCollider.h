#pragma once

#include <array>

#include "platform/engine/Component.h"

namespace narik {

class NaikMotor;

// Shows the interaction button of the food stall, the landlady or the bank while the player stands
// in that place's area, on foot: riding through, the riding controls keep the thumb's corner.
class PlayerCollider : public Component {
  public:
    NaikMotor* naikMotor = nullptr;  // none: always on foot

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void Update() override;

  private:
    bool Riding() const;
    void Show();
    // Colliders of the player inside an area of each kind (Warteg, IbuKos, Bank), and whether its
    // button is up.
    std::array<int, 3> inside_{};
    std::array<bool, 3> shown_{};
};

}  // namespace narik
