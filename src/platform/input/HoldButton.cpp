/*
 * Counts the fingers on a button so that the first press and the last lift raise events, with
 * disabling treated as lifting them all.
 */
#include "platform/input/HoldButton.h"

namespace narik {

void HoldButton::OnPointerDown(PointerEventData& e) {
    if (!IsInteractable()) return;
    Selectable::OnPointerDown(e);
    if (fingers_++ == 0) onPress.Invoke();
}

void HoldButton::OnPointerUp(PointerEventData& e) {
    Selectable::OnPointerUp(e);
    // A press refused above was not counted, so its lift must not take the count below zero.
    if (fingers_ == 0) return;
    if (--fingers_ == 0) onRelease.Invoke();
}

void HoldButton::OnDisable() {
    Selectable::OnDisable();
    if (fingers_ > 0) {
        // Cleared before the event, so listeners find held() false.
        fingers_ = 0;
        onRelease.Invoke();
    }
}

}  // namespace narik
