#pragma once

#include "platform/engine/Component.h"

namespace narik {

class MotorcycleMovement;

// Connects the on-screen riding buttons to the motorcycle in reach. A held button writes its value
// and its pressed flag, so the keyboard axis is left alone; its release writes the rest value and
// clears the flag. With no motorcycle in reach the buttons do nothing.
class ButtonMotor : public Component {
  public:
    MotorcycleMovement* motor = nullptr;

    void InputHorizontal(float x);
    void InputVertical(float x);
    void TombolHorPressed(bool tombol);
    void TombolVerPressed(bool tombol);
};

}  // namespace narik
