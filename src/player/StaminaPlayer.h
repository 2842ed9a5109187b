#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace narik {

class Image;
class KeyValueStore;
class Text;

// The player's stamina: falls with every second of game time, whatever the player does, is shown
// as a bar and a percentage, is restored by eating, sleeping and adverts, and is kept in the store.
class StaminaPlayer : public Component {
  public:
    float maxStamina = 100.f;
    float currentStamina = 0.f;
    float staminaDecreaseRate = 1.f;  // per second of game time
    Image* staminaBar = nullptr;
    Text* staminaText = nullptr;

    // Eating never fills past this, however much is eaten.
    static constexpr float kWartegCeiling = 80.f;
    // What a test session starts at, and stays at.
    static constexpr float kTestingStamina = 80.f;

    void IncreaseStamina(float amount);
    void IncreaseStaminaWarteg(float amount);
    void SaveStamina();
    // The display again, after the value was changed from outside.
    void UpdateStaminaUI();

    // "{0}%" with the stamina rounded up: 79.2 shows as 80%.
    static std::string PercentText(float stamina);

    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;
    // Whatever takes the scene away (a door, the pause menu's way out) keeps the stamina.
    void OnDestroy() override;

  private:
    void LoadStamina();
    void DecreaseStamina();
    bool Testing() const;
    KeyValueStore* store() const;

    bool loaded_ = false;
};

}  // namespace narik
