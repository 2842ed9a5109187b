/*
 * Turns pointer events into a per-frame drag and raises zoom amounts on a channel shared through
 * the engine's services. The pointer handlers only record the press, and Update measures the
 * movement. Pinching is read straight from the input and does not depend on the press.
 */
#include "player/TouchField.h"

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"

namespace narik {

namespace {
constexpr float kWheelStepPixels = 100.f;

// The one zoom channel of an engine, which every touch area raises and the map listens to.
struct PinchChannel {
    TouchField::PinchAction event;
};
}  // namespace

TouchField::PinchAction& TouchField::OnPinchEvent(Engine& engine) {
    // The channel is made on first use, so listeners and touch areas may come in either order.
    PinchChannel* channel = engine.service<PinchChannel>();
    if (!channel) channel = &engine.services().Provide(std::make_unique<PinchChannel>());
    return channel->event;
}

void TouchField::OnPointerDown(PointerEventData& e) {
    pressed = true;
    pointerId = e.pointerId;
    // Starting from the press position keeps the first drag from jumping from where the previous
    // one ended.
    pointerOld = e.position;
}

void TouchField::OnPointerUp(PointerEventData&) { pressed = false; }

void TouchField::Update() {
    Drag();
    Pinch();
}

void TouchField::Drag() {
    if (!pressed) {
        touchDist = {};
        return;
    }
    const Input* input = engine().service<Input>();
    if (!input) return;
    // The pressing finger is found by its id: its index in the list changes as other fingers lift.
    Vec2 position = input->mousePosition();
    for (const Touch& t : input->touches())
        if (t.fingerId == pointerId && pointerId >= 0) position = t.position;
    touchDist = position - pointerOld;
    pointerOld = position;
}

void TouchField::Pinch() {
    const Input* input = engine().service<Input>();
    if (!input) return;
    if (input->touchCount() == 2) {
        const Touch& a = input->GetTouch(0);
        const Touch& b = input->GetTouch(1);
        if (a.phase == TouchPhase::Began || b.phase == TouchPhase::Began) {
            // A newly landed finger resets the reference distance; otherwise the first movement
            // would be measured against an earlier pinch.
            initialPinchDistance_ = (a.position - b.position).Length();
            return;
        }
        if (a.phase == TouchPhase::Moved || b.phase == TouchPhase::Moved) {
            const float distance = (a.position - b.position).Length();
            pinchDelta_ = distance - initialPinchDistance_;
            // Moving the reference along makes each event an increment: 200 to 230 to 250 sends
            // 30, then 20.
            initialPinchDistance_ = distance;
            OnPinchEvent(engine()).Invoke(pinchDelta_);
        }
    } else if (input->touchCount() == 0) {
        const float step = input->mouseScrollDelta().y;
        // One wheel step counts as 100 pixels of finger spread.
        if (step != 0.f) OnPinchEvent(engine()).Invoke(step * kWheelStepPixels);
    }
}

}  // namespace narik
