#pragma once

#include "platform/engine/Component.h"

namespace narik {

class FadeScreen;
class GameObject;
class Slider;
class StaminaPlayer;
class Text;
class WorldTime;

// Sleeping in the bed, on the player character: the sleep button shows while the player stands
// at the bed; the panel's button fades the screen out, moves the clock on by the hours chosen on
// the slider, gives back an eighth of the stamina per hour, and fades back in.
class PlayerTidur : public Component {
  public:
    GameObject* tombolTidur = nullptr;
    GameObject* panelTidur = nullptr;
    Text* sekianJamText = nullptr;
    Slider* sliderTidur = nullptr;
    WorldTime* worldTime = nullptr;
    FadeScreen* fadeScreen = nullptr;
    StaminaPlayer* staminaPlayer = nullptr;

    // The screen is dark by then: the clock and the stamina change behind it.
    static constexpr float kTidurDelay = 2.f;
    static constexpr float kStaminaPerHour = 0.125f;  // of the maximum

    void UbahSekianJam();
    void TidurSekarang();
    void Tidur();

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace narik
