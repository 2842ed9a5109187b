#pragma once

#include "platform/input/Key.h"

union SDL_Event;

namespace narik {

class Input;

// Our key for an SDL key code (SDL_Keycode); Key::None for keys the game does not know.
Key KeyFromSdl(int sdlKeycode);
// Our button for an SDL game controller button; GamepadButton::Count when unknown.
GamepadButton GamepadButtonFromSdl(int sdlButton);

// Feeds one SDL event into the input service: keys, mouse (but not the mouse events SDL makes up for
// touches), fingers, typed text, game controllers (opened as they are plugged in) and window
// size changes. Returns true when the event was input.
bool FeedSdlEvent(Input& input, const SDL_Event& event);

}  // namespace narik
