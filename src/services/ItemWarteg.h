#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace narik {

class Button;
class Text;

// One dish on the food stall's menu: its name, price and the stamina it gives, and its buy button.
class ItemWarteg : public Component {
  public:
    Text* textName = nullptr;
    Text* textPrice = nullptr;
    Text* textStamina = nullptr;
    Button* buttonBuy = nullptr;
    std::string name;
    int price = 0;    // rupiah
    int stamina = 0;  // points

    void SetUI();
};

}  // namespace narik
