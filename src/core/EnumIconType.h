#pragma once

#include <string_view>

namespace narik {

// The kinds of place: the services whose panels the canvas registry opens, and the map's places.
enum class EnumIconType : int {
    Motor = 0,
    Home = 1,
    MiniFuel = 2,
    BuKos = 3,
    Warteg = 4,
    Bengkel = 5,
    Bank = 6
};

constexpr std::string_view Name(EnumIconType type) {
    switch (type) {
        case EnumIconType::Motor:
            return "Motor";
        case EnumIconType::Home:
            return "Home";
        case EnumIconType::MiniFuel:
            return "MiniFuel";
        case EnumIconType::BuKos:
            return "BuKos";
        case EnumIconType::Warteg:
            return "Warteg";
        case EnumIconType::Bengkel:
            return "Bengkel";
        case EnumIconType::Bank:
            return "Bank";
    }
    return "?";
}

}  // namespace narik
