/*
 * Animates the phone: slides it in and out, swaps the app's icon for the app, shows the order
 * popup and switches pages. Movements are handed to the tween service and run on after the method
 * has returned. Without that service, or without the objects a movement needs, the movement is
 * left out, while the popup's sound and the page switches still work.
 */
#include "orders/AnimasiHP.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/RectTransform.h"
#include "shell/AudioManager.h"

namespace narik {

namespace {
constexpr float kSlideDuration = 1.f;
constexpr float kAppDuration = 0.5f;
constexpr float kAppStagger = 0.25f;
constexpr float kPopUpDuration = 1.f;
constexpr float kPopUpStay = 1.5f;

void SetShown(RectTransform* screen, bool shown) {
    if (screen) screen->gameObject().SetActive(shown);
}
}  // namespace

TweenSystem* AnimasiHP::tweens() const {
    TweenSystem* t = engine().service<TweenSystem>();
    if (!t) Log::Warning("AnimasiHP: no tween service, the phone cannot move");
    return t;
}

void AnimasiHP::TombolBukaHP() {
    TweenSystem* t = tweens();
    if (!t || !hpOutline) return;
    // A slide still running would pull against the new one. hpOpened flips when a slide starts,
    // not when it ends, so a press halfway sends the phone back.
    t->Cancel(hpOutline->gameObject());
    if (!hpOpened) {
        BukaHP();
        return;
    }
    hpOpened = false;
    t->MoveLocalX(hpOutline->gameObject(), putAwayX, kSlideDuration).SetEase(Ease::InOutBack);
}

void AnimasiHP::BukaHP() {
    TweenSystem* t = tweens();
    if (!t || !hpOutline) return;
    hpOpened = true;
    t->MoveLocalX(hpOutline->gameObject(), 0.f, kSlideDuration).SetEase(Ease::OutBack);
}

void AnimasiHP::OpenOjolApp() {
    TweenSystem* t = tweens();
    if (!t || !iconOjol || !ojolApp) return;
    t->Scale(iconOjol->gameObject(), {0, 0, 0}, kAppDuration).SetEase(Ease::InOutExpo);
    // Starts 0.25 s into the icon's 0.5 s shrink, so the two overlap and the swap is over after
    // 0.75 s.
    t->Scale(ojolApp->gameObject(), {1, 1, 1}, kAppDuration).SetDelay(kAppStagger).SetEase(Ease::InOutExpo);
}

void AnimasiHP::CloseOjolApp() {
    TweenSystem* t = tweens();
    if (!t || !iconOjol || !ojolApp) return;
    t->Scale(ojolApp->gameObject(), {0, 0, 0}, kAppDuration).SetEase(Ease::InOutExpo);
    t->Scale(iconOjol->gameObject(), {1, 1, 1}, kAppDuration).SetDelay(kAppStagger).SetEase(Ease::InOutExpo);
}

void AnimasiHP::OpenNotifOrderan() {
    OpenPopup();
    TombolOrderan();
}

void AnimasiHP::CloseNotifOrderan() {
    CloseOjolApp();
    TombolProfile();
}

void AnimasiHP::OpenPopup() {
    TweenSystem* t = tweens();
    // Sliding in ends by calling ClosePopUp, whose delay is the time the popup stays: 1 s in, 1.5
    // s still and 1 s out, 3.5 s in all. The callback uses this object, so it must still exist by
    // then.
    if (t && popUpOrderan)
        t->MoveLocalY(popUpOrderan->gameObject(), 0.f, kPopUpDuration)
            .SetEase(Ease::InOutExpo)
            .OnComplete([this] { ClosePopUp(); });
    if (AudioManager::instance) AudioManager::instance->PlaySfx("Notif", false);
}

void AnimasiHP::ClosePopUp() {
    TweenSystem* t = tweens();
    if (!t || !popUpOrderan) return;
    t->MoveLocalY(popUpOrderan->gameObject(), kPopUpHiddenY, kPopUpDuration)
        .SetDelay(kPopUpStay)
        .SetEase(Ease::InOutExpo);
}

void AnimasiHP::TombolProfile() {
    // With both backgrounds hidden the profile is the page left over; the other two buttons show
    // one and hide the other.
    SetShown(bgOrderan, false);
    SetShown(bgHistory, false);
}

void AnimasiHP::TombolOrderan() {
    SetShown(bgOrderan, true);
    SetShown(bgHistory, false);
}

void AnimasiHP::TombolHistory() {
    SetShown(bgOrderan, false);
    SetShown(bgHistory, true);
}

}  // namespace narik
