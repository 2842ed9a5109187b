/*
 * Routes pointer clicks and code presses through one interactable check.
 */
#include "platform/ui/Button.h"

namespace narik {

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace narik
