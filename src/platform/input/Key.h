#pragma once

namespace narik {

// Keys of the keyboard, named as game code names them. Device key codes are mapped onto these by the
// window front end (SdlInputMapping), so nothing outside src/platform sees a device's codes.
// clang-format off
enum class Key : int {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space, Return, Escape, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Minus, Equals, Comma, Period, Slash, Semicolon, Quote, LeftBracket, RightBracket, Backslash, BackQuote,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadEnter, KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide, KeypadPeriod,
    Count
};
// clang-format on

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

enum class MouseButton : int { Left = 0, Right = 1, Middle = 2 };

// Buttons of a standard gamepad layout (south = the bottom face button).
enum class GamepadButton : int {
    South,
    East,
    West,
    North,
    Back,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

inline constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);

// Stick values in -1..1 with up and right positive; triggers in 0..1.
enum class GamepadAxis : int { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

inline constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);

}  // namespace narik
