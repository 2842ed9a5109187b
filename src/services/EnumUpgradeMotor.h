/*
 * Lists the upgrade kinds and gives each a name that ends its store keys, so levels saved under an
 * old string are no longer found once it changes.
 */
#pragma once

#include <string_view>

namespace narik {

// What a workshop upgrade improves.
enum class EnumUpgradeMotor : int {
    // The values index MotorUpgrades::applied_, which has five places, so they must stay within 0
    // to 4.
    MaxSpeed = 0,
    Acceleration = 1,
    Brake = 2,
    Handling = 3,
    FuelConsumption = 4
};

inline constexpr EnumUpgradeMotor kUpgradeKinds[] = {
    EnumUpgradeMotor::MaxSpeed, EnumUpgradeMotor::Acceleration, EnumUpgradeMotor::Brake,
    EnumUpgradeMotor::Handling, EnumUpgradeMotor::FuelConsumption};

constexpr std::string_view Name(EnumUpgradeMotor kind) {
    switch (kind) {
        case EnumUpgradeMotor::MaxSpeed:
            return "MaxSpeed";
        case EnumUpgradeMotor::Acceleration:
            return "Acceleration";
        case EnumUpgradeMotor::Brake:
            return "Brake";
        case EnumUpgradeMotor::Handling:
            return "Handling";
        case EnumUpgradeMotor::FuelConsumption:
            return "FuelConsumption";
    }
    return "?";
}

}  // namespace narik
