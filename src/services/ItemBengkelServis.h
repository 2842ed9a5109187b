#pragma once

#include "platform/engine/Component.h"
#include "services/EnumServisMotor.h"

namespace narik {

class BengkelManager;
class Button;
class Slider;
class Text;

// One service row of the workshop: a condition value as a slider and a percentage, and its repair
// to 100 for a fixed price.
class ItemBengkelServis : public Component {
  public:
    EnumServisMotor typeServis = EnumServisMotor::Mesin;
    int priceServis = 0;
    Slider* sliderStatus = nullptr;
    Text* textStatus = nullptr;
    Text* textButtonPrice = nullptr;
    Button* buttonServis = nullptr;
    BengkelManager* bengkelManager = nullptr;  // the game manager's when not set

    static constexpr const char* kDiperbaiki = "Diperbaiki";

    void Start() override;
    void SetUI(int valueStat);
    void ButtonServis();
};

}  // namespace narik
