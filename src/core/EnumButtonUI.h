#pragma once

#include <string_view>

namespace narik {

// The interaction buttons that appear when the walking player enters a service's area.
enum class EnumButtonUI : int { ButtonPintu = 0, ButtonWarteg = 1, ButtonIbuKos = 2, ButtonBank = 3 };

constexpr std::string_view Name(EnumButtonUI name) {
    switch (name) {
        case EnumButtonUI::ButtonPintu:
            return "ButtonPintu";
        case EnumButtonUI::ButtonWarteg:
            return "ButtonWarteg";
        case EnumButtonUI::ButtonIbuKos:
            return "ButtonIbuKos";
        case EnumButtonUI::ButtonBank:
            return "ButtonBank";
    }
    return "?";
}

}  // namespace narik
