/*
 * Lowers the oil a little in each frame of riding, while engine and battery drop only when called;
 * losses stop at 0 and can block the motorcycle through motorCanUsed.
 */
#include "motorcycle/MotorStatus.h"

#include "motorcycle/MotorcycleMovement.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"

namespace narik {

void MotorStatus::Start() { motor = GetComponent<MotorcycleMovement>(); }

void MotorStatus::Update() {
    if (!motor || !motor->motorIsActive) return;
    // At the default 0.01 per second, a full 100 lasts 10000 seconds of riding.
    if (statOli > 0.f) statOli -= counterOliDecrease * time().deltaTime;
    if (statOli <= 0.f) {
        statOli = 0.f;
        motor->motorCanUsed = false;
    }
}

void MotorStatus::DecreaseStatMesin(float value) {
    // A crash at 12.7 gives whole 12 and a loss of 0 to 11; below 1 nothing is drawn or lost.
    const int whole = static_cast<int>(value);
    const int loss = whole > 0 ? engine().random().Range(0, whole) : 0;
    statMesin -= loss;
    if (statMesin < 0) {
        statMesin = 0;
        if (motor) motor->motorCanUsed = false;
    }
}

void MotorStatus::DecreaseStatAki() {
    statAki -= counterAkiDecrease;
    if (statAki < 0) {
        statAki = 0;
        if (motor) motor->motorCanUsed = false;
    }
}

void MotorStatus::CheckMotorStat() {
    if (motor && statMesin > 0 && statOli > 0.f && statAki > 0) motor->motorCanUsed = true;
}

}  // namespace narik
