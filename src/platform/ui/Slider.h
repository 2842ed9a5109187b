#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace narik {

class RectTransform;

// A value in a range set by pressing or dragging along the slider's rectangle (left to right). The
// fill rectangle stretches from the left to the value, the handle sits at it.
class Slider : public Selectable {
  public:
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;

    float value() const { return Constrain(value_); }
    void SetValue(float v);  // clamped (and rounded for whole numbers); raises onValueChanged on change
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);
    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);

    unsigned handledPointerEvents() const override { return kPointerDown | kPointerUp | kPointerDrag; }
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void LateUpdate() override;

  private:
    float Constrain(float v) const;
    void SetFromPointer(Vec2 screenPoint);
    void UpdateVisuals();
    float value_ = 0.f;
    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
};

}  // namespace narik
