#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/input/Key.h"

namespace narik::ui {

// Presses its object's button when a key goes down while the button is shown and pressable, so a
// keyboard or a pad (whose face buttons arrive as keys) reaches the same on-screen control a finger
// does. The pad's West (X) button arrives as E, North (Y) as Tab, Start as Escape.
class ButtonShortcut : public Component {
  public:
    Key key = Key::None;

    void Update() override;

  private:
    // The frame it last looked: a button that appeared this very frame (the get-off button shown by
    // the get-on press of the same key) must not take the press that showed it.
    std::int64_t lastFrame_ = -2;
};

}  // namespace narik::ui
