/*
 * Scales a speech bubble up around its text and back to zero, and keeps one instance reachable
 * through a static pointer. Awake claims that pointer, Start removes a duplicate and OnDestroy
 * releases the claim. ShowComplain sets up both halves of the animation in one call: the opening
 * tween and, through HideComplain, a delayed closing one.
 */
#include "orders/CustomerComplainSingleton.h"

#include "platform/engine/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace narik {

CustomerComplainSingleton* CustomerComplainSingleton::instance = nullptr;

void CustomerComplainSingleton::Awake() {
    // Removed on its first frame: the object may still be in the middle of being built now.
    claim_.Claim(instance, *this, SingleInstance::Removal::OnFirstFrame);
}

void CustomerComplainSingleton::Start() {
    // The bubble usually comes on a canvas of its own; that canvas goes with it.
    Transform* parent = transform().parent();
    // Only a root canvas with this bubble as its single child counts as its own; a canvas shared
    // with other objects stays.
    const bool ownCanvas = parent && !parent->parent() && parent->childCount() == 1 &&
                           parent->gameObject().GetComponent<Canvas>();
    claim_.RemoveIfDuplicate(*this, ownCanvas ? parent->gameObject() : gameObject());
}

void CustomerComplainSingleton::OnDestroy() { SingleInstance::Release(instance, *this); }

void CustomerComplainSingleton::ShowComplain(const std::string& complain, float showDuration) {
    TweenSystem* tweens = engine().service<TweenSystem>();
    // Drops the tweens of an earlier complaint, whose pending shrink would otherwise close the new
    // one early.
    if (tweens) tweens->Cancel(gameObject());
    if (complainText) complainText->text = complain;
    if (auto* rect = GetComponent<RectTransform>(); rect && complainText)
        rect->SetWidth(complainText->preferredWidth() + widthOffset);
    if (tweens)
        tweens->Scale(gameObject(), Vec3::One(), animDuration).SetEase(Ease::OutCubic);
    else
        transform().SetLocalScale(Vec3::One());
    HideComplain(showDuration);
}

void CustomerComplainSingleton::HideComplain(float delay) {
    TweenSystem* tweens = engine().service<TweenSystem>();
    if (!tweens) {
        transform().SetLocalScale(Vec3::Zero());
        return;
    }
    tweens->Scale(gameObject(), Vec3::Zero(), animDuration).SetEase(Ease::InCubic).SetDelay(delay);
}

}  // namespace narik
