#pragma once

#include <cstdint>

#include "platform/engine/Event.h"
#include "platform/math/Vec.h"
#include "platform/ui/PointerHandler.h"

namespace narik {

class Engine;

// An invisible screen area that turns a finger (or the mouse) pressed on it into a drag per frame,
// and two-finger pinches anywhere on the screen, or the mouse wheel, into a zoom amount.
class TouchField : public PointerHandler {
  public:
    using PinchAction = Event<float>;

    Vec2 touchDist{};  // pixels moved by the pressing pointer since the previous frame
    Vec2 pointerOld{};
    std::int32_t pointerId = -1;  // the finger's id, or -1 for the mouse
    bool pressed = false;

    // Shared by every touch area of the engine: positive when the fingers spread (zoom in).
    static PinchAction& OnPinchEvent(Engine& engine);

    unsigned handledPointerEvents() const override { return kPointerDown | kPointerUp; }
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void Update() override;

  private:
    void Drag();
    void Pinch();

    float initialPinchDistance_ = 0.f;
    float pinchDelta_ = 0.f;
};

}  // namespace narik
