#pragma once

#include "platform/engine/Ref.h"

namespace narik {

class Engine;
class JsonValue;
class KehabisanBensinStamina;

// What the run-dry adverts gave back: each time the out-of-stamina or out-of-fuel overlay goes
// away after its advert, the stamina or the litre it restored. Counted from the overlay and the
// gauges, whoever tapped.
class AdvertRewards {
  public:
    void Watch(Engine& engine);
    void Fill(JsonValue& out) const;

    int staminaAdverts() const { return staminaAdverts_; }
    int fuelAdverts() const { return fuelAdverts_; }

  private:
    KehabisanBensinStamina* Overlay(Engine& engine);

    Ref<KehabisanBensinStamina> overlay_;
    double nextLookAt_ = 0.0;
    bool staminaOut_ = false;
    bool fuelOut_ = false;
    int staminaAdverts_ = 0;
    int fuelAdverts_ = 0;
    double fuelWorthRupiah_ = 0.0;  // a litre at the station's price, per fuel advert
};

}  // namespace narik
