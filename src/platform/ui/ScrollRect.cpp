/*
 * Scrolls a content rectangle vertically by writing its anchored y, which doubles as the offset: 0
 * at the top, scrollRange() at the bottom. Drags, wheel steps, direct positions and the glide all
 * pass through SetOffset, which clamps and notifies. LateUpdate measures a velocity from the
 * movement while a drag lasts, then spends it as the glide once the drag has ended.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"

namespace narik {

void ScrollRect::SetContent(RectTransform* content) {
    content_ = content ? content->RefAs<RectTransform>() : Ref<RectTransform>();
    if (content) {
        content->anchorMin.y = content->anchorMax.y = 1.f;
        content->pivot.y = 1.f;
    }
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    viewport_ = viewport ? viewport->RefAs<RectTransform>() : Ref<RectTransform>();
}

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::Start() { SetContent(content_.get()); }

float ScrollRect::scrollRange() const {
    RectTransform* c = content_.get();
    RectTransform* v = viewport();
    if (!c || !v) return 0.f;
    return std::max(0.f, c->rect().height - v->rect().height);
}

float ScrollRect::offset() const {
    RectTransform* c = content_.get();
    return c ? c->anchoredPosition().y : 0.f;
}

void ScrollRect::SetOffset(float y) {
    RectTransform* c = content_.get();
    if (!c) return;
    float clamped = math::Clamp(y, 0.f, scrollRange());
    // An offset already in place raises no event, so LateUpdate can call this each frame.
    if (clamped == offset()) return;
    c->SetAnchoredPosition({c->anchoredPosition().x, clamped});
    onValueChanged.Invoke(verticalNormalizedPosition());
}

float ScrollRect::verticalNormalizedPosition() const {
    float range = scrollRange();
    // Content that fits has no range to divide by and reads as the top. With a range of 200, an
    // offset of 50 gives 0.75.
    return range <= 0.f ? 1.f : 1.f - math::Clamp01(offset() / range);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    velocity_ = 0.f;
    SetOffset((1.f - math::Clamp01(position)) * scrollRange());
}

bool ScrollRect::LocalPoint(Vec2 screen, Vec2& local) const {
    RectTransform* v = viewport();
    return v && v->ScreenPointToLocal(screen, local);
}

void ScrollRect::OnPointerDown(PointerEventData&) { velocity_ = 0.f; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    // From where the finger landed, so the content stays under it once the drag is recognised.
    if (!LocalPoint(e.pressPosition, dragStartLocal_)) return;
    // Stays false when the press can't be mapped to the viewport, and OnDrag then ignores the
    // gesture.
    dragging_ = true;
    dragStartOffset_ = offset();
    previousOffset_ = dragStartOffset_;
    velocity_ = 0.f;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    Vec2 local;
    if (!dragging_ || !LocalPoint(e.position, local)) return;
    // Measured from the drag's start, not event by event, so clamping at an edge adds no drift.
    SetOffset(dragStartOffset_ + (local.y - dragStartLocal_.y));
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    velocity_ = 0.f;
    SetOffset(offset() - e.scrollDelta.y * scrollSensitivity);
}

void ScrollRect::LateUpdate() {
    float dt = time().unscaledDeltaTime;
    if (dt <= 0.f) return;
    float now = offset();
    if (dragging_) {
        float measured = (now - previousOffset_) / dt;
        // Smooths the measured speed: a 0.02 s frame closes a fifth of the gap, and the cap
        // prevents overshoot on long frames. A finger held still before release lets the speed die
        // away.
        velocity_ = velocity_ + (measured - velocity_) * std::min(1.f, dt * 10.f);
    } else if (inertia && std::fabs(velocity_) > 1.f) {
        // Raising to dt makes the decay independent of frame rate: 1000 falls to about 367 after
        // half a second.
        velocity_ *= std::pow(decelerationRate, dt);
        SetOffset(now + velocity_ * dt);
        if (offset() <= 0.f || offset() >= scrollRange()) velocity_ = 0.f;
    } else {
        velocity_ = 0.f;
    }
    previousOffset_ = offset();
    SetOffset(offset());  // the content may have shrunk
}

}  // namespace narik
