/*
 * Passes each button event straight to one field of the motorcycle; value and pressed flag come in
 * separate calls, so a button must make both.
 */
#include "motorcycle/ButtonMotor.h"

#include "motorcycle/MotorcycleMovement.h"

namespace narik {

void ButtonMotor::InputHorizontal(float x) {
    if (motor) motor->horizontalInput = x;
}

void ButtonMotor::InputVertical(float x) {
    if (motor) motor->verticalInput = x;
}

void ButtonMotor::TombolHorPressed(bool tombol) {
    if (motor) motor->tombolHorPressed = tombol;
}

void ButtonMotor::TombolVerPressed(bool tombol) {
    if (motor) motor->tombolVerPressed = tombol;
}

}  // namespace narik
