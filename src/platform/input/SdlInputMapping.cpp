/*
 * Turns SDL events into calls on Input, translating key and button codes, axis ranges and units on
 * the way. FeedSdlEvent is the entry point: it picks a branch by event type and uses the lookup
 * functions, which answer Key::None or GamepadButton::Count when there is no counterpart. Nothing
 * is remembered here between events. The one piece of state the branches share is the screen size
 * held by Input, which window events write and finger events read to scale their positions.
 */
#include "platform/input/SdlInputMapping.h"

#include <SDL.h>

#include "platform/input/Input.h"

namespace narik {

// Maps an SDL keycode (the layout-dependent symbol, not the physical scancode) to a Key.
// Contiguous runs are handled by offset and the rest by the switch. The offsets rely on the
// enumerators of Key staying in the same order as SDL's codes, so inserting or reordering letters,
// digits, F keys or Keypad1 to Keypad9 would silently shift the results.
Key KeyFromSdl(int code) {
    // SDL uses the lowercase ASCII codes for letters whether or not Shift is held. For example,
    // 'c' is 99 and SDLK_a is 97, so the offset 2 gives Key::C.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    // The run starts at 1 because SDL places keypad 0 after keypad 9, while Key has Keypad0 before
    // Keypad1. Keypad 0 therefore has its own case in the switch.
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Keypad1) + (code - SDLK_KP_1));
    switch (code) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_INSERT:
            return Key::Insert;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        case SDLK_LEFT:
            return Key::LeftArrow;
        case SDLK_RIGHT:
            return Key::RightArrow;
        case SDLK_UP:
            return Key::UpArrow;
        case SDLK_DOWN:
            return Key::DownArrow;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_RCTRL:
            return Key::RightControl;
        case SDLK_LALT:
            return Key::LeftAlt;
        case SDLK_RALT:
            return Key::RightAlt;
        case SDLK_MINUS:
            return Key::Minus;
        case SDLK_EQUALS:
            return Key::Equals;
        case SDLK_COMMA:
            return Key::Comma;
        case SDLK_PERIOD:
            return Key::Period;
        case SDLK_SLASH:
            return Key::Slash;
        case SDLK_SEMICOLON:
            return Key::Semicolon;
        case SDLK_QUOTE:
            return Key::Quote;
        case SDLK_LEFTBRACKET:
            return Key::LeftBracket;
        case SDLK_RIGHTBRACKET:
            return Key::RightBracket;
        case SDLK_BACKSLASH:
            return Key::Backslash;
        case SDLK_BACKQUOTE:
            return Key::BackQuote;
        case SDLK_KP_0:
            return Key::Keypad0;
        case SDLK_KP_ENTER:
            return Key::KeypadEnter;
        case SDLK_KP_PLUS:
            return Key::KeypadPlus;
        case SDLK_KP_MINUS:
            return Key::KeypadMinus;
        case SDLK_KP_MULTIPLY:
            return Key::KeypadMultiply;
        case SDLK_KP_DIVIDE:
            return Key::KeypadDivide;
        case SDLK_KP_PERIOD:
            return Key::KeypadPeriod;
        default:
            return Key::None;
    }
}

// Returns GamepadButton::Count for a button with no counterpart. Count is also the size of the
// button arrays in Input, so callers must filter it out before using the result as an index.
GamepadButton GamepadButtonFromSdl(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::DpadRight;
        default:
            return GamepadButton::Count;
    }
}

namespace {

// Scales each sign by its own limit because the 16-bit range is lopsided: -32768 gives exactly -1
// and 32767 exactly 1. A single divisor would either miss 1 or go past -1.
float AxisValue(Sint16 raw) { return raw < 0 ? raw / 32768.f : raw / 32767.f; }

// Returns false for an axis that has no GamepadAxis, in which case nothing is passed on.
bool FeedControllerAxis(Input& input, const SDL_ControllerAxisEvent& e) {
    float v = AxisValue(e.value);
    switch (e.axis) {
        // SDL's sticks point down for positive y; the game's axes point up.
        case SDL_CONTROLLER_AXIS_LEFTX:
            input.OnGamepadAxis(GamepadAxis::LeftX, v);
            return true;
        case SDL_CONTROLLER_AXIS_LEFTY:
            // A stick pushed fully up arrives as -32768, becomes -1 in v and is passed on as 1.
            input.OnGamepadAxis(GamepadAxis::LeftY, -v);
            return true;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            input.OnGamepadAxis(GamepadAxis::RightX, v);
            return true;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            input.OnGamepadAxis(GamepadAxis::RightY, -v);
            return true;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            // SDL reports triggers from 0 to 32767, so v is already in 0..1 and needs no sign
            // change.
            input.OnGamepadAxis(GamepadAxis::LeftTrigger, v);
            return true;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            input.OnGamepadAxis(GamepadAxis::RightTrigger, v);
            return true;
        default:
            return false;
    }
}

// Reads the size in window coordinates, the same units SDL uses for mouse positions, rather than
// in drawable pixels, which can differ on high-density displays. If the id no longer names a
// window, the previous size stays.
void RefreshWindowSize(Input& input, Uint32 windowId) {
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        input.SetScreenSize(w, h);
    }
}

}  // namespace

// Returns true when the event was taken as input, and false for unmapped codes, mice simulated
// from touch and unhandled types. Window events also return false although they are acted on, so
// false does not mean that Input was left untouched.
bool FeedSdlEvent(Input& input, const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key key = KeyFromSdl(event.key.keysym.sym);
            if (key == Key::None) return false;
            // SDL sends further key-down events while a key is held, and the repeat flag is what
            // tells them from the first press.
            input.OnKeyEvent(key, event.type == SDL_KEYDOWN, event.key.repeat != 0);
            return true;
        }
        case SDL_TEXTINPUT:
            input.OnText(event.text.text);
            return true;
        case SDL_MOUSEMOTION:
            // SDL can synthesize mouse events from touches. The finger events are handled below,
            // so accepting these as well would report one touch twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            input.OnMouseMove({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return false;
            // SDL numbers the buttons left 1, middle 2, right 3, while MouseButton has left 0,
            // right 1, middle 2, so subtracting one would swap right and middle. Extra buttons
            // become -1 and are dropped.
            int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                         : event.button.button == SDL_BUTTON_RIGHT  ? 1
                         : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                    : -1;
            if (button < 0) return false;
            input.OnMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN,
                                {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            return true;
        }
        case SDL_MOUSEWHEEL: {
            // With flipped (natural) scrolling SDL delivers inverted values; multiplying by -1
            // turns them back, so a y of 1 is passed on as -1.
            float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            input.OnMouseWheel(
                {sign * static_cast<float>(event.wheel.x), sign * static_cast<float>(event.wheel.y)});
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            TouchAction action = event.type == SDL_FINGERDOWN ? TouchAction::Down
                                 : event.type == SDL_FINGERUP ? TouchAction::Up
                                                              : TouchAction::Move;
            // SDL gives fingers in 0..1 of the window.
            Vec2 p{event.tfinger.x * static_cast<float>(input.screenWidth()),
                   event.tfinger.y * static_cast<float>(input.screenHeight())};
            // A finger at (0.25, 0.5) on a 1920 by 1080 screen becomes (480, 540), measured from
            // the top-left as OnTouch expects. The scaling uses the size known when the event is
            // fed, so a resize must be fed before the touches that follow it.
            input.OnTouch(static_cast<std::int64_t>(event.tfinger.fingerId), action, p);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, whereas in the removal event it is an instance id,
            // hence the different lookups. SDL sends button and axis events only for controllers
            // that have been opened. A failed open leaves the connected state alone but still
            // counts as handled.
            if (SDL_GameControllerOpen(event.cdevice.which)) input.OnGamepadConnected(true);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cdevice.which))
                SDL_GameControllerClose(pad);
            input.OnGamepadConnected(false);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            GamepadButton b = GamepadButtonFromSdl(event.cbutton.button);
            // Without this check Count would go on to Input as if it were a real button.
            if (b == GamepadButton::Count) return false;
            input.OnGamepadButton(b, event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            return FeedControllerAxis(input, event.caxis);
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.OnFocusLost();
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) input.OnMouseLeft();
            // Runs for every window event, not just resizes, so the stored size also gets set by
            // the early events of a new window.
            RefreshWindowSize(input, event.window.windowID);
            return false;
        default:
            return false;
    }
}

}  // namespace narik
