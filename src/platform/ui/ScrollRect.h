#pragma once

#include "platform/engine/Ref.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiEvent.h"

namespace narik {

class RectTransform;

// A vertical scrolling list: the content hangs from the top of the viewport and is dragged (or
// scrolled with the wheel) within its bounds, gliding on after a flick. The content's anchors and
// pivot are set to its top edge when the list starts.
class ScrollRect : public PointerHandler {
  public:
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 40.f;   // reference units per wheel step
    UiEvent<float> onValueChanged;    // the vertical normalised position

    void SetContent(RectTransform* content);
    void SetViewport(RectTransform* viewport);  // this object's rectangle unless set
    RectTransform* content() const { return content_.get(); }
    RectTransform* viewport() const;

    // 1 at the top, 0 at the bottom (as scroll bars read).
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    float scrollRange() const;  // how far the content can move
    float velocity() const { return velocity_; }

    unsigned handledPointerEvents() const override { return kPointerDown | kPointerDrag | kPointerScroll; }
    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void Start() override;
    void LateUpdate() override;

  private:
    void SetOffset(float y);
    float offset() const;
    bool LocalPoint(Vec2 screen, Vec2& local) const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool dragging_ = false;
    Vec2 dragStartLocal_;
    float dragStartOffset_ = 0.f;
    float previousOffset_ = 0.f;
    float velocity_ = 0.f;
};

}  // namespace narik
