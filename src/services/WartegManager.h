#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"

namespace narik {

class ItemWarteg;
class StaminaPlayer;

// The food stall: fills its menu and sells a dish for stamina, which eating never raises past 80.
class WartegManager : public Component {
  public:
    StaminaPlayer* staminaPlayer = nullptr;
    std::vector<ItemWarteg*> listItem;
    std::int64_t d_TotalBayar = 0;  // rupiah paid for food in this scene

    void Start() override;
    void BuyFood(int price, int stamina);
};

}  // namespace narik
