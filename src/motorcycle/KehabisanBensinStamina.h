#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace narik {

class BensinMotor;
class Button;
class NaikMotor;
class RectTransform;
class StaminaPlayer;
class Text;

// Out of stamina, or out of fuel on the motorcycle: an overlay fades in over the whole screen with
// a message box and one button, watch an advert. It takes every touch until an advert has been
// shown; then a quarter of the stamina, or one litre of fuel, comes back and the overlay goes.
// Sits on the overlay's full-screen backdrop image.
class KehabisanBensinStamina : public Component {
  public:
    NaikMotor* naikMotor = nullptr;
    StaminaPlayer* staminaPlayer = nullptr;
    BensinMotor* bensinMotor = nullptr;
    RectTransform* infoBg = nullptr;  // the message box, scaled from nothing to full size and back
    Text* judulInfoText = nullptr;
    Button* nontonIklanButton = nullptr;
    float animDuration = 0.25f;
    bool staminaAbis = false;
    bool bensinAbis = false;

    static constexpr float kBackdropAlpha = 0.9f;
    static constexpr float kStaminaShare = 0.25f;  // of the maximum, per advert
    static constexpr const char* kStaminaTitle = "Kehabisan Stamina";
    static constexpr const char* kBensinTitle = "Kehabisan Bensin";

    void Update() override;

  private:
    void ShowPanelStaminaEmpty(const std::string& infoHabis);
    void HidePanelStaminaEmpty();
    void NontonIklanStamina();
    void NontonIklanBensin();
    void OfferAdvert(void (KehabisanBensinStamina::*handler)(), const char* title, const char* handlerName);
    // Asks for the interstitial; `reward` runs once an advert was shown.
    void WatchAdvert(void (KehabisanBensinStamina::*reward)());
    void RewardStamina();
    void RewardBensin();
    void FadeBackdrop(float from, float to);
};

}  // namespace narik
