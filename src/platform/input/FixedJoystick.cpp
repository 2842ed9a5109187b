/*
 * Turns one finger's position into a stick vector and moves the handle to match. The pointer id
 * stored on press decides which drags and lifts count, and a lift or a disable resets both the
 * vector and the handle.
 */
#include "platform/input/FixedJoystick.h"

#include "platform/ui/RectTransform.h"

namespace narik {

void FixedJoystick::SetHandle(RectTransform* handle) {
    handle_ = handle ? handle->RefAs<RectTransform>() : Ref<RectTransform>();
}

void FixedJoystick::OnPointerDown(PointerEventData& e) {
    if (pointer_ != kNone) return;
    pointer_ = e.pointerId;
    Follow(e.position);
}

void FixedJoystick::OnDrag(PointerEventData& e) {
    if (e.pointerId == pointer_) Follow(e.position);
}

void FixedJoystick::OnPointerUp(PointerEventData& e) {
    if (e.pointerId == pointer_) Release();
}

void FixedJoystick::OnDisable() { Release(); }

void FixedJoystick::Follow(Vec2 screenPoint) {
    auto* rt = GetComponent<RectTransform>();
    Vec2 local;
    if (!rt || !rt->ScreenPointToLocal(screenPoint, local)) return;
    UiRect r = rt->rect();
    Vec2 radius = r.size() * 0.5f;
    if (radius.x <= 0.f || radius.y <= 0.f) return;
    Vec2 offset = local - r.center();
    // Each axis is divided by its own radius, so a ring that is not square still reaches 1 at its
    // edges.
    Vec2 v{offset.x / radius.x, offset.y / radius.y};
    float length = v.Length();
    // A push beyond the ring keeps its direction: (3, 4) has length 5 and becomes (0.6, 0.8).
    if (length > 1.f) v = v / length;
    // Values outside the dead zone are not rescaled: with 0.2, a push of 0.19 reads 0 and one of
    // 0.21 reads 0.21.
    input_ = length < deadZone ? Vec2{} : v;
    // The handle shows where the finger pushes, dead zone or not.
    if (RectTransform* h = handle_.get())
        h->SetAnchoredPosition({v.x * radius.x * handleRange, v.y * radius.y * handleRange});
}

void FixedJoystick::Release() {
    pointer_ = kNone;
    input_ = {};
    if (RectTransform* h = handle_.get()) h->SetAnchoredPosition({0, 0});
}

}  // namespace narik
