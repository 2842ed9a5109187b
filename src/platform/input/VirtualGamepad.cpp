/*
 * Presents a software-made pad to SDL and carries its state through SDL's event queue into Input.
 * Attach starts SDL's controller subsystem, creates the virtual device and opens it as a joystick.
 * SetButton and SetAxis translate the game's enums and only leave state on that joystick; Input
 * learns of it when Pump updates SDL and hands the queued events to FeedSdlEvent. The destructor
 * gives back what Attach acquired.
 */
#include "platform/input/VirtualGamepad.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputMapping.h"

namespace narik {

namespace {

// Maps by position on the pad, so South is SDL's A whatever is printed on the button. Values
// without a case, such as GamepadButton::Count, give INVALID, which SetButton checks for.
SDL_GameControllerButton SdlButton(GamepadButton b) {
    switch (b) {
        case GamepadButton::South:
            return SDL_CONTROLLER_BUTTON_A;
        case GamepadButton::East:
            return SDL_CONTROLLER_BUTTON_B;
        case GamepadButton::West:
            return SDL_CONTROLLER_BUTTON_X;
        case GamepadButton::North:
            return SDL_CONTROLLER_BUTTON_Y;
        case GamepadButton::Back:
            return SDL_CONTROLLER_BUTTON_BACK;
        case GamepadButton::Start:
            return SDL_CONTROLLER_BUTTON_START;
        case GamepadButton::LeftStick:
            return SDL_CONTROLLER_BUTTON_LEFTSTICK;
        case GamepadButton::RightStick:
            return SDL_CONTROLLER_BUTTON_RIGHTSTICK;
        case GamepadButton::LeftShoulder:
            return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
        case GamepadButton::RightShoulder:
            return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
        case GamepadButton::DpadUp:
            return SDL_CONTROLLER_BUTTON_DPAD_UP;
        case GamepadButton::DpadDown:
            return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
        case GamepadButton::DpadLeft:
            return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
        case GamepadButton::DpadRight:
            return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
        default:
            return SDL_CONTROLLER_BUTTON_INVALID;
    }
}

// The raw value and SDL axis for one of the game's axes (SDL's sticks point down for positive y).
bool SdlAxis(GamepadAxis a, float value, SDL_GameControllerAxis& axis, Sint16& raw) {
    // Sint16 reaches one step further below zero than above, hence the two scales: -1 gives
    // -32768, 1 gives 32767 and 0.5 gives 16383. The clamp comes first because casting an
    // out-of-range float is undefined.
    const auto toRaw = [](float v) {
        v = std::clamp(v, -1.f, 1.f);
        return static_cast<Sint16>(v < 0 ? v * 32768.f : v * 32767.f);
    };
    switch (a) {
        case GamepadAxis::LeftX:
            axis = SDL_CONTROLLER_AXIS_LEFTX, raw = toRaw(value);
            return true;
        case GamepadAxis::LeftY:
            // Negated before scaling, so a stick pushed fully up (1) is sent as -32768.
            axis = SDL_CONTROLLER_AXIS_LEFTY, raw = toRaw(-value);
            return true;
        case GamepadAxis::RightX:
            axis = SDL_CONTROLLER_AXIS_RIGHTX, raw = toRaw(value);
            return true;
        case GamepadAxis::RightY:
            axis = SDL_CONTROLLER_AXIS_RIGHTY, raw = toRaw(-value);
            return true;
        case GamepadAxis::LeftTrigger:
            axis = SDL_CONTROLLER_AXIS_TRIGGERLEFT, raw = toRaw(value);
            return true;
        case GamepadAxis::RightTrigger:
            axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT, raw = toRaw(value);
            return true;
        default:
            // Leaves axis and raw unset, so the caller may read them only after a true result.
            return false;
    }
}

}  // namespace

std::unique_ptr<VirtualGamepad> VirtualGamepad::Attach() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("No game controller support: ") + SDL_GetError());
        return nullptr;
    }
    // The device gets as many axes and buttons as SDL's controller enums have, so those enum
    // values serve directly as its indices. It has no hats, and the D-pad travels as four buttons.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) {
        Log::Warning(std::string("No virtual game controller: ") + SDL_GetError());
        // SDL counts subsystem starts, so this undoes only the start made above and leaves other
        // users of controllers running.
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    if (!joystick) {
        Log::Warning(std::string("The virtual game controller cannot be opened: ") + SDL_GetError());
        SDL_JoystickDetachVirtual(index);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    return std::make_unique<VirtualGamepad>(index, joystick);
}

// Takes over the open joystick, the attached device and one start of the subsystem; the destructor
// releases all three.
VirtualGamepad::VirtualGamepad(int deviceIndex, void* joystick)
    : deviceIndex_(deviceIndex), joystick_(joystick) {}

// Undoes Attach in reverse: the joystick calls come while the subsystem is still up.
VirtualGamepad::~VirtualGamepad() {
    SDL_JoystickClose(static_cast<SDL_Joystick*>(joystick_));
    SDL_JoystickDetachVirtual(deviceIndex_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The state holds until it is set again. A press and release with no Pump between them leave no
// change for SDL to report.
void VirtualGamepad::SetButton(GamepadButton button, bool down) {
    const SDL_GameControllerButton b = SdlButton(button);
    if (b != SDL_CONTROLLER_BUTTON_INVALID)
        SDL_JoystickSetVirtualButton(static_cast<SDL_Joystick*>(joystick_), b, down ? 1 : 0);
}

void VirtualGamepad::SetAxis(GamepadAxis axis, float value) {
    SDL_GameControllerAxis a;
    Sint16 raw;
    if (SdlAxis(axis, value, a, raw))
        SDL_JoystickSetVirtualAxis(static_cast<SDL_Joystick*>(joystick_), a, raw);
}

// Empties the whole SDL queue, not just this pad's events, so another event loop will not see what
// is taken here.
void VirtualGamepad::Pump(Input& input) {
    // Makes SDL take up the state left by SetButton and SetAxis, so its events are queued before
    // the loop starts.
    SDL_GameControllerUpdate();
    SDL_Event event;
    while (SDL_PollEvent(&event)) FeedSdlEvent(input, event);
}

}  // namespace narik
