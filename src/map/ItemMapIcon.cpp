/*
 * Pulses an icon with a ping-pong scale tween that a delayed call ends. Awake registers that call
 * by name so that PlayAnimation can schedule and cancel it, and Start records the resting scale it
 * returns to.
 */
#include "map/ItemMapIcon.h"

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenSystem.h"

namespace narik {

void ItemMapIcon::Awake() {
    RegisterOperation(kHideOperation, [this] { HideIconCountPanel(); });
}

void ItemMapIcon::Start() { iconOriginalScales = transform().localScale(); }

void ItemMapIcon::LateUpdate() {
    if (minimapCam) transform().SetRotation(minimapCam->transform().rotation());
}

void ItemMapIcon::PlayAnimation() {
    CancelInvoke(kHideOperation);
    // Resets first, so a second press starts from the resting scale instead of mid-pulse and gets
    // its full three seconds.
    HideIconCountPanel();
    if (TweenSystem* tweens = engine().service<TweenSystem>())
        tweens->Scale(gameObject(), Vec3::One() * kPulseScale, kPulseHalfPeriod)
            .SetEase(Ease::InOutSine)
            .SetPingPong(-1);
    Invoke(kHideOperation, kPulseSeconds);
}

void ItemMapIcon::HideIconCountPanel() {
    if (TweenSystem* tweens = engine().service<TweenSystem>()) tweens->Cancel(gameObject());
    transform().SetLocalScale(iconOriginalScales);
}

}  // namespace narik
