#pragma once

#include <memory>

#include "platform/input/Key.h"

namespace narik {

class Input;

// A game controller made in software through SDL's own virtual joystick, seen by SDL exactly as a
// plugged-in pad: scripted runs and tests press its buttons and tilt its sticks, and Pump feeds what
// SDL reports into the input service the same way a window's event loop does.
class VirtualGamepad {
  public:
    // Null (logged) when SDL cannot make one here.
    static std::unique_ptr<VirtualGamepad> Attach();
    VirtualGamepad(int deviceIndex, void* joystick);  // made by Attach
    ~VirtualGamepad();
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    void SetButton(GamepadButton button, bool down);
    // Sticks -1..1 with up positive, triggers 0..1, as the game reads them.
    void SetAxis(GamepadAxis axis, float value);
    // Delivers SDL's pending controller events to `input`.
    void Pump(Input& input);

  private:
    int deviceIndex_;
    void* joystick_;  // SDL_Joystick, opened for setting its state
};

}  // namespace narik
