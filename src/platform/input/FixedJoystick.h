#pragma once

#include "platform/engine/Ref.h"
#include "platform/ui/PointerHandler.h"

namespace narik {

class RectTransform;

// An on-screen stick fixed in place: a finger pressed on its ring pushes the handle, which follows
// the finger within the ring. Horizontal and vertical read -1..1 (length at most 1); inside the
// dead zone both read 0. One finger owns the stick until it lifts; other fingers pass it by.
class FixedJoystick : public PointerHandler {
  public:
    float handleRange = 1.f;  // how far the handle travels, in ring radii
    float deadZone = 0.f;     // 0..1 of the radius

    void SetHandle(RectTransform* handle);
    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    Vec2 Direction() const { return input_; }
    bool held() const { return pointer_ != kNone; }

    unsigned handledPointerEvents() const override { return kPointerDown | kPointerUp | kPointerDrag; }
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDisable() override;

  private:
    static constexpr int kNone = -1000;
    void Follow(Vec2 screenPoint);
    void Release();
    Ref<RectTransform> handle_;
    Vec2 input_;
    int pointer_ = kNone;
};

}  // namespace narik
