#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Vec.h"

namespace narik {

class GameObject;

// One pointer's event: a finger (its fingerId) or the mouse (-1). Positions are screen pixels with
// the origin bottom-left, y up.
struct PointerEventData {
    int pointerId = -1;
    Vec2 position;
    Vec2 delta;          // since the previous event of this pointer
    Vec2 pressPosition;  // where it went down
    Vec2 scrollDelta;
    GameObject* pressed = nullptr;  // the object that took the press
    GameObject* hit = nullptr;      // the topmost object under the pointer
    bool dragging = false;
};

enum PointerEventKind : unsigned {
    kPointerDown = 1u << 0,
    kPointerUp = 1u << 1,
    kPointerClick = 1u << 2,
    kPointerDrag = 1u << 3,  // begin drag, drag, end drag
    kPointerScroll = 1u << 4,
};

// A component that takes pointer events on its screen object. The event goes to the topmost
// raycast target under the pointer and from there up through the parents to the first object that
// has a handler for that kind of event (a label inside a button clicks the button). Up and
// end-of-drag go to the object that took the press even when the pointer has left it; a click only
// when the pointer is lifted over the same object.
class PointerHandler : public Component {
  public:
    virtual unsigned handledPointerEvents() const = 0;
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    virtual void OnScroll(PointerEventData&) {}
};

}  // namespace narik
