#pragma once

#include "platform/engine/Component.h"

namespace narik {

class MotorcycleMovement;

// The motorcycle's condition, 0..100 each: the engine wears with hard crashes, the oil with every
// second of riding, the battery with every mounting. A value that runs out clears the motorcycle's
// `motorCanUsed`; the workshop restores them. Not saved: each scene load starts from the scene's values.
class MotorStatus : public Component {
  public:
    MotorcycleMovement* motor = nullptr;
    int statMesin = 100;
    float statOli = 100.f;
    int statAki = 100;
    float counterOliDecrease = 0.01f;  // per second of riding
    int counterAkiDecrease = 1;        // per mounting

    void Start() override;
    void Update() override;

    // Engine damage from a crash at `value` m/s: 0 to (whole part of value) − 1 points.
    void DecreaseStatMesin(float value);
    void DecreaseStatAki();
    // Sets `motorCanUsed` again once all three are above 0; never clears it.
    void CheckMotorStat();
};

}  // namespace narik
