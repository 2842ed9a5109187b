/*
 * Scales the motorcycle's own figures by the bought levels. Start applies the stored levels and
 * ItemBengkelUpgrade::ButtonUpgrade each new one, both through Apply. applied_ remembers the level
 * already worked into the figures, so a change multiplies by the new factor over the old and no
 * stock value has to be kept. movement and tank must be set, with their stock figures, before
 * Start.
 */
#include "services/MotorUpgrades.h"

#include <algorithm>
#include <string>

#include "core/StoreKeys.h"
#include "motorcycle/BensinMotor.h"
#include "motorcycle/MotorcycleMovement.h"
#include "platform/engine/Engine.h"
#include "platform/physics/WheelCollider.h"
#include "platform/store/KeyValueStore.h"

namespace narik {

float MotorUpgrades::Factor(EnumUpgradeMotor kind, int level) {
    const float l = static_cast<float>(std::max(0, level));
    switch (kind) {
        case EnumUpgradeMotor::MaxSpeed: {
            // The top speed goes with the square root of drive over air resistance.
            const float speed = 1.f + kTopSpeedPerLevel * l;
            // At level 3 the speed term is 1.18, so the air resistance is multiplied by 1 /
            // 1.3924, about 0.72.
            return 1.f / (speed * speed);
        }
        case EnumUpgradeMotor::Acceleration:
            return 1.f + kTorquePerLevel * l;
        case EnumUpgradeMotor::Brake:
            return 1.f + kBrakePerLevel * l;
        case EnumUpgradeMotor::Handling:
            return 1.f + kSteeringPerLevel * l;
        case EnumUpgradeMotor::FuelConsumption:
            // The floor is met at level 10 and keeps the factor above zero, which matters because
            // Apply divides by it.
            return std::max(0.2f, 1.f - kFuelPerLevel * l);
    }
    return 1.f;
}

std::vector<float*> MotorUpgrades::Figures(EnumUpgradeMotor kind) {
    MotorcycleMovement* m = movement;
    switch (kind) {
        case EnumUpgradeMotor::MaxSpeed:
            if (m) return {&m->airResistance};
            break;
        case EnumUpgradeMotor::Acceleration:
            if (m) return {&m->motorForce};
            break;
        case EnumUpgradeMotor::Brake:
            // More torque alone would only lock the wheel sooner: the tyre's grip comes with it.
            if (m && m->backWheel) return {&m->brakeForce, &m->backWheel->forwardFriction.stiffness};
            break;
        case EnumUpgradeMotor::Handling:
            if (m) return {&m->turnSmoothing};
            break;
        case EnumUpgradeMotor::FuelConsumption:
            if (tank) return {&tank->bensinDecreaseRate};
            break;
    }
    // Empty when the part is not set, so Apply finds nothing to scale.
    return {};
}

void MotorUpgrades::Start() {
    const KeyValueStore* s = engine().service<KeyValueStore>();
    if (!s) return;
    for (EnumUpgradeMotor kind : kUpgradeKinds) {
        const std::string name(Name(kind));
        // No more than the row's kept maximum: a stray number in the store cannot make a rocket.
        const int highest = s->GetInt(std::string(keys::kMaxLevelUpgrade) + name, 0);
        // Without a kept maximum the ceiling is 0, so that upgrade stays at stock.
        Apply(kind,
              std::clamp(s->GetInt(std::string(keys::kLevelUpgrade) + name, 0), 0, std::max(0, highest)));
    }
}

void MotorUpgrades::Apply(EnumUpgradeMotor kind, int level) {
    level = std::max(0, level);
    int& now = applied_[static_cast<std::size_t>(kind)];
    if (level == now) return;
    // Acceleration going from level 2 to 3 multiplies by 1.3 / 1.2, turning stock × 1.2 into stock
    // × 1.3.
    for (float* figure : Figures(kind)) *figure *= Factor(kind, level) / Factor(kind, now);
    now = level;
}

}  // namespace narik
