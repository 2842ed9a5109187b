/*
 * Watches stamina and fuel every frame and makes one offer at a time through a single shared
 * overlay. Update raises a flag, and OfferAdvert gives the button the matching handler and shows
 * the box. A press goes through WatchAdvert, whose answer runs the reward, and the reward refills,
 * lowers the flag and hides the overlay. While either flag is up Update makes no new offer.
 */
#include "motorcycle/KehabisanBensinStamina.h"

#include "ads/AdBackgroundPanel.h"
#include "ads/AdInterstitial.h"
#include "ads/AdManager.h"
#include "motorcycle/BensinMotor.h"
#include "motorcycle/NaikMotor.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/StaminaPlayer.h"

namespace narik {

void KehabisanBensinStamina::Update() {
    // Stamina first: when both run out together the fuel overlay follows once this one is gone.
    if (staminaPlayer && staminaPlayer->currentStamina <= 0.f && !staminaAbis && !bensinAbis) {
        // Raised before the offer and kept until the reward; without it every frame at zero would
        // restart the overlay's animation.
        staminaAbis = true;
        OfferAdvert(&KehabisanBensinStamina::NontonIklanStamina, kStaminaTitle,
                    "KehabisanBensinStamina.NontonIklanStamina");
    }
    // An empty tank counts only while riding. A stamina offer made just above in the same frame
    // already blocks this one.
    if (bensinMotor && naikMotor && bensinMotor->currentBensin <= 0.f && naikMotor->d_IsNaikMotor &&
        !staminaAbis && !bensinAbis) {
        bensinAbis = true;
        OfferAdvert(&KehabisanBensinStamina::NontonIklanBensin, kBensinTitle,
                    "KehabisanBensinStamina.NontonIklanBensin");
    }
}

void KehabisanBensinStamina::OfferAdvert(void (KehabisanBensinStamina::*handler)(), const char* title,
                                         const char* handlerName) {
    if (nontonIklanButton) {
        // Both offers share the button, so a listener left from the other one would start its
        // advert and reward as well.
        nontonIklanButton->onClick.RemoveAllListeners();
        nontonIklanButton->onClick.AddListener(this, handlerName, [this, handler] { (this->*handler)(); });
    }
    ShowPanelStaminaEmpty(title);
}

void KehabisanBensinStamina::FadeBackdrop(float from, float to) {
    Image* backdrop = GetComponent<Image>();
    if (!backdrop) return;
    TweenSystem* tweens = engine().service<TweenSystem>();
    auto setAlpha = [backdrop](float alpha) {
        Color c = backdrop->color;
        c.a = alpha;
        backdrop->color = c;
    };
    if (!tweens) return setAlpha(to);
    // Stops a fade still running, so that showing and hiding in quick succession do not both drive
    // the alpha. Real time keeps the fade independent of the game's time scale.
    tweens->Cancel(gameObject());
    tweens->Value(&gameObject(), from, to, animDuration, setAlpha).SetEase(Ease::OutCubic).SetRealTime();
}

void KehabisanBensinStamina::ShowPanelStaminaEmpty(const std::string& infoHabis) {
    if (judulInfoText) judulInfoText->text = infoHabis;
    // Touches are blocked from the first frame, not when the fade ends; hiding likewise lets them
    // through at once.
    if (Image* backdrop = GetComponent<Image>()) backdrop->raycastTarget = true;
    FadeBackdrop(0.f, kBackdropAlpha);
    if (!infoBg) return;
    if (TweenSystem* tweens = engine().service<TweenSystem>()) {
        tweens->Cancel(infoBg->gameObject());
        tweens->Scale(infoBg->gameObject(), Vec3::One(), animDuration).SetEase(Ease::OutBack).SetRealTime();
    } else {
        infoBg->transform().SetLocalScale(Vec3::One());
    }
}

void KehabisanBensinStamina::HidePanelStaminaEmpty() {
    if (Image* backdrop = GetComponent<Image>()) backdrop->raycastTarget = false;
    FadeBackdrop(kBackdropAlpha, 0.f);
    if (!infoBg) return;
    if (TweenSystem* tweens = engine().service<TweenSystem>()) {
        tweens->Cancel(infoBg->gameObject());
        tweens->Scale(infoBg->gameObject(), Vec3::Zero(), animDuration).SetEase(Ease::InBack).SetRealTime();
    } else {
        infoBg->transform().SetLocalScale(Vec3::Zero());
    }
}

void KehabisanBensinStamina::NontonIklanStamina() { WatchAdvert(&KehabisanBensinStamina::RewardStamina); }

void KehabisanBensinStamina::NontonIklanBensin() { WatchAdvert(&KehabisanBensinStamina::RewardBensin); }

void KehabisanBensinStamina::WatchAdvert(void (KehabisanBensinStamina::*reward)()) {
    AdInterstitial* interstitial = AdManager::Instance ? AdManager::Instance->interstitial : nullptr;
    if (!interstitial) return;  // no advert to be had: the overlay stays and the button can be pressed again
    // The answer can come after the street is gone (a scene change while the advert is up).
    Ref<KehabisanBensinStamina> self = RefAs<KehabisanBensinStamina>();
    interstitial->ShowInterstitial([self, reward](bool shown) {
        // An advert that was not shown gives nothing and leaves the overlay up for another press.
        // The advert's background closes in either case, even when this component is gone.
        if (shown && self) (self.get()->*reward)();
        if (AdBackgroundPanel::instance) AdBackgroundPanel::instance->ClosePanel();
    });
}

void KehabisanBensinStamina::RewardStamina() {
    if (staminaPlayer) staminaPlayer->IncreaseStamina(staminaPlayer->maxStamina * kStaminaShare);
    // If the tank is empty too, the next Update offers fuel, and showing the box cancels the
    // hiding begun here.
    staminaAbis = false;
    HidePanelStaminaEmpty();
}

// Full tank over its litres gives the units of one litre, 100 / 2 = 50 at the defaults. The refill
// has to lift the level above zero, or Update would make the offer again as soon as the flag is
// down.
void KehabisanBensinStamina::RewardBensin() {
    // One litre: half the scene's two-litre tank, capped at full and shown on the gauge.
    if (bensinMotor) bensinMotor->IncreaseBensin(bensinMotor->maxBensin() / bensinMotor->tankyMotorLiter);
    bensinAbis = false;
    HidePanelStaminaEmpty();
}

}  // namespace narik
