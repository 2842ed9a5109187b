/*
 * Holds a value within a range and shows it through the anchors of the fill and the handle.
 * Pointer positions become a fraction of the slider's width, then a value through
 * SetNormalizedValue and SetValue, which notifies only on a change.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace narik {

float Slider::Constrain(float v) const {
    // NaN or infinity leaves the current value standing.
    if (!std::isfinite(v)) return value_;
    // The bounds may be given in reverse order, since clamping needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = math::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::nearbyint(v);  // ties to even, as the game rounds
    return v;
}

void Slider::SetValue(float v) {
    float c = Constrain(v);
    if (c == value_) return;
    value_ = c;
    UpdateVisuals();
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Constrain(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.f;
    // Works for a reversed range too: from 10 to 0, a value of 4 gives -6 / -10 = 0.6.
    return math::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * math::Clamp01(n)); }

void Slider::SetFillRect(RectTransform* fill) {
    fill_ = fill ? fill->RefAs<RectTransform>() : Ref<RectTransform>();
    UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* handle) {
    handle_ = handle ? handle->RefAs<RectTransform>() : Ref<RectTransform>();
    UpdateVisuals();
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) { SetFromPointer(e.position); }

void Slider::SetFromPointer(Vec2 screenPoint) {
    if (!IsInteractable()) return;
    auto* rt = GetComponent<RectTransform>();
    Vec2 local;
    if (!rt || !rt->ScreenPointToLocal(screenPoint, local)) return;
    UiRect r = rt->rect();
    if (r.width <= 0.f) return;
    // With a left edge of -50 and a width of 100, a local x of 25 gives 0.75.
    SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    if (RectTransform* f = fill_.get()) {
        f->anchorMin = {0.f, f->anchorMin.y};
        f->anchorMax = {n, f->anchorMax.y};
    }
    if (RectTransform* h = handle_.get()) {
        h->anchorMin = {n, h->anchorMin.y};
        h->anchorMax = {n, h->anchorMax.y};
    }
}

// The range fields are public and change without a setter, so the visuals are refreshed each
// frame.
void Slider::LateUpdate() { UpdateVisuals(); }

}  // namespace narik
