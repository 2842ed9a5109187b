#pragma once

#include <array>
#include <vector>

#include "platform/engine/Component.h"
#include "services/EnumUpgradeMotor.h"

namespace narik {

class BensinMotor;
class MotorcycleMovement;

// What the workshop's bought levels do to the motorcycle, on the motorcycle itself. Each level of
//   MaxSpeed        cuts the air resistance so the top speed rises 6 % of the stock one,
//   Acceleration    adds 10 % of the stock drive torque (in both gears),
//   Brake           adds 15 % of the stock rear brake torque and of the rear tyre's grip,
//   Handling        makes the steering follow the rider's input 15 % of the stock rate quicker,
//   FuelConsumption takes 8 % of the stock rate off the fuel burnt per second of riding.
// The levels are read from the store when the motorcycle starts, so they last across scenes and
// restarts; the figures are scaled from whatever the motorcycle was set up with.
class MotorUpgrades : public Component {
  public:
    MotorcycleMovement* movement = nullptr;
    BensinMotor* tank = nullptr;

    static constexpr float kTopSpeedPerLevel = 0.06f;
    static constexpr float kTorquePerLevel = 0.10f;
    static constexpr float kBrakePerLevel = 0.15f;
    static constexpr float kSteeringPerLevel = 0.15f;
    static constexpr float kFuelPerLevel = 0.08f;

    // The multiplier on the motorcycle's own figure that `level` of `kind` gives.
    static float Factor(EnumUpgradeMotor kind, int level);

    void Start() override;
    // Sets the level the motorcycle runs with (the caller keeps it in the store).
    void Apply(EnumUpgradeMotor kind, int level);
    int applied(EnumUpgradeMotor kind) const { return applied_[static_cast<std::size_t>(kind)]; }

  private:
    // The motorcycle's figures the kind scales.
    std::vector<float*> Figures(EnumUpgradeMotor kind);
    std::array<int, 5> applied_{};
};

}  // namespace narik
