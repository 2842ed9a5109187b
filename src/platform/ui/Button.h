#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace narik {

// A button: its click handlers run when the player presses and lifts over it while interactable.
class Button : public Selectable {
  public:
    UiEvent<> onClick;

    unsigned handledPointerEvents() const override { return kPointerDown | kPointerUp | kPointerClick; }
    void OnPointerClick(PointerEventData& e) override;
    // Clicks from code (a gamepad's confirm on a focused button); ignored when not interactable.
    void Press();
};

}  // namespace narik
