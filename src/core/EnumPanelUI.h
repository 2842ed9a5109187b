#pragma once

#include <string_view>

namespace narik {

// The kinds of panel a service has: its main panel and the one saying the balance is too low.
enum class EnumPanelUI : int { Utama = 0, SaldoKurang = 1 };

constexpr std::string_view Name(EnumPanelUI type) {
    switch (type) {
        case EnumPanelUI::Utama:
            return "Utama";
        case EnumPanelUI::SaldoKurang:
            return "SaldoKurang";
    }
    return "?";
}

}  // namespace narik
