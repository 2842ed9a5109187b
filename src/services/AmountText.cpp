/*
 * Turns typed text into an amount in three steps: outer blanks are trimmed, the sign and digits
 * are checked, then the digits are added up with a limit.
 */
#include "services/AmountText.h"

#include <cstdint>
#include <limits>

namespace narik {

namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// False for empty text, so a lone "+" or "-" is refused as not a number.
bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

AmountText AmountText::Parse(std::string_view raw) {
    const std::string_view text = Trimmed(raw);
    if (text.empty()) return {0, ""};
    if (text.front() == '-') {
        // "-5" is a negative amount; "-" alone or "-x" is simply not a number.
        return {std::nullopt, AllDigits(text.substr(1)) ? kNegatif : kBukanBulat};
    }
    std::string_view digits = text.front() == '+' ? text.substr(1) : text;
    if (!AllDigits(digits)) return {std::nullopt, kBukanBulat};
    std::int64_t value = 0;
    for (char c : digits) {
        // Checked after each digit, so the 64-bit value stays far from overflowing however long
        // the text is: 2147483647 passes, 2147483648 is refused.
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<int>::max()) return {std::nullopt, kTerlaluBesar};
    }
    return {static_cast<int>(value), ""};
}

}  // namespace narik
