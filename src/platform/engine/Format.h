#pragma once

#include <string>
#include <string_view>

// Number texts as the game shows them. Money and other grouped whole numbers use the Indonesian
// culture ("." between groups of three digits); fixed decimals use the device's culture, which on our
// platforms writes "." before the decimals ("1.2km"). Rounding of ties is always half to even, on the
// exact binary value a double holds (see Fixed).
namespace narik::format {

// Grouped whole number ("N0"), Indonesian culture: 50000 -> "50.000", -1234567 -> "-1.234.567".
std::string N0(long long value);
inline std::string N0(long value) { return N0(static_cast<long long>(value)); }
inline std::string N0(int value) { return N0(static_cast<long long>(value)); }
// The value is first rounded to a whole number, ties to even: 2.5 -> "2", 1234.5 -> "1.234".
std::string N0(double value);

// Grouped whole number with another culture's group separator (for a device culture).
std::string N0Culture(long long value, std::string_view groupSeparator);
inline std::string N0Culture(int value, std::string_view groupSeparator) {
    return N0Culture(static_cast<long long>(value), groupSeparator);
}

// Fixed decimals ("F0", "F1", "F2", ...) with "." as the decimal separator. The rounding works on the
// exact decimal expansion of the double, ties to even: 2.5 F0 -> "2", 3.5 F0 -> "4", 0.125 F2 -> "0.12",
// while 1.005 F2 -> "1.00" because the nearest double to 1.005 lies just below it. A result that
// rounds to zero is written without a minus sign ("0.00", never "-0.00"). Decimals are clamped to
// 0..20. NaN and infinities are written "NaN", "Infinity", "-Infinity".
std::string Fixed(double value, int decimals);
std::string FixedCulture(double value, int decimals, std::string_view decimalSeparator);

// The default text of a float: the shortest digits that read back to the same float, in plain
// notation unless the exponent is large (from 1E+09 on) or small (1E-05 and below), where it is
// written "1E+09" / "1.5E-05". Whole numbers show without decimals: 8.f -> "8", 0.1f -> "0.1".
std::string General(float value);

// Nearest whole number, ties to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Saturates at the range of
// long long; NaN gives 0.
long long RoundToEven(double value);

// Toward zero (7.9 -> 7, -7.9 -> -7), saturating at the int range; NaN gives 0.
int TruncateToInt(float value);
int TruncateToInt(double value);

// The text without white space (space, tab, CR, LF, VT, FF) at either end.
std::string_view TrimWhiteSpace(std::string_view text);

}  // namespace narik::format
