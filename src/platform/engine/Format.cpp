/*
 * Turns numbers into display text without consulting the locale, and rounds or truncates doubles
 * to integers with saturation. The grouped and fixed-decimal texts of doubles start from
 * ExactFixed, which does the rounding and drops the sign of a zero result; GroupDigits or a
 * separator swap then works on the finished characters. General takes the shortest round-trip
 * digits instead and lays them out itself, plain or with an exponent. NaN and infinities are
 * turned aside before any digits are produced.
 */
#include "platform/engine/Format.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace narik::format {

namespace {

// Caps the decimals a caller may ask for and also sizes the buffer in ExactFixed, so the two stay
// in step.
constexpr int kMaxDecimals = 20;
// .NET's default float text switches to an exponent once the decimal point would sit past the
// ninth digit (the round-trip precision of a float) or more than three zeros after it.
constexpr int kFloatRoundTripDigits = 9;
// Compared with the scale in General: 0.00015 has scale -3 and stays plain, 0.000015 has scale -4
// and becomes "1.5E-05".
constexpr int kSmallestPlainScale = -3;

// Expects bare digits without a sign. The first group takes the remainder, or a full three when
// the length divides evenly, so no separator leads: "1234567" gives "1", ".234", ".567", and
// "123456" gives "123.456".
std::string GroupDigits(std::string_view digits, std::string_view separator) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 * separator.size());
    std::size_t lead = digits.size() % 3;
    if (lead == 0) lead = 3;
    out.append(digits.substr(0, lead));
    for (std::size_t i = lead; i < digits.size(); i += 3) {
        out.append(separator);
        out.append(digits.substr(i, 3));
    }
    return out;
}

std::string GroupedInteger(long long value, std::string_view separator) {
    // Work on the magnitude as unsigned so the most negative value has a magnitude too.
    unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    std::string out = value < 0 ? "-" : "";
    return out + GroupDigits(digits, separator);
}

// Callers have already ruled out finite values, so whatever is not NaN here is an infinity.
const char* NonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

// Exact fixed-point text with "." as separator. std::to_chars with a precision rounds the exact binary
// value correctly, ties to even, independent of the floating-point environment.
std::string ExactFixed(double value, int decimals) {
    // The largest double has 309 digits before the point; with a sign, the point and the 20
    // decimals it still fits.
    char buffer[400 + kMaxDecimals];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ec == std::errc() ? result.ptr : buffer);
    // Looks at the rounded text, not the value: -0.4 with no decimals comes out as "-0" and loses
    // its minus, while -0.6 stays "-1".
    bool allZero = std::all_of(text.begin(), text.end(), [](char c) { return c < '1' || c > '9'; });
    if (allZero && !text.empty() && text.front() == '-') text.erase(0, 1);
    return text;
}

// At least two exponent digits: 9 gives "E+09", -5 gives "E-05", 38 gives "E+38".
std::string ScientificExponent(int exponent) {
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (digits.size() < 2) digits.insert(0, "0");
    return std::string(exponent < 0 ? "E-" : "E+") + digits;
}

}  // namespace

std::string N0(long long value) { return GroupedInteger(value, "."); }

std::string N0(double value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    std::string whole = ExactFixed(value, 0);
    // The sign is read after rounding, so -0.4 gives "0". It is taken off before grouping because
    // GroupDigits would count it as a digit: "-123" would become "-.123".
    bool negative = !whole.empty() && whole.front() == '-';
    std::string_view digits(whole);
    if (negative) digits.remove_prefix(1);
    return (negative ? "-" : "") + GroupDigits(digits, ".");
}

std::string N0Culture(long long value, std::string_view groupSeparator) {
    return GroupedInteger(value, groupSeparator);
}

std::string Fixed(double value, int decimals) { return FixedCulture(value, decimals, "."); }

std::string FixedCulture(double value, int decimals, std::string_view decimalSeparator) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    std::string text = ExactFixed(value, std::clamp(decimals, 0, kMaxDecimals));
    if (decimalSeparator != ".") {
        // With zero decimals there is no point to replace and the text stays as it is.
        std::size_t point = text.find('.');
        if (point != std::string::npos) text.replace(point, 1, decimalSeparator);
    }
    return text;
}

std::string General(float value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    // Catches negative zero too, which compares equal and would otherwise keep its sign.
    if (value == 0.f) return "0";
    // The shortest round-trip digits, as d.ddddde[+-]x.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view sci(buffer, static_cast<std::size_t>(result.ptr - buffer));
    bool negative = sci.front() == '-';
    if (negative) sci.remove_prefix(1);
    std::size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c != '.') digits.push_back(c);
    // std::from_chars accepts a minus but not a plus, so the plus must be removed first or the
    // exponent would stay 0.
    int exponent = 0;
    std::string_view exponentText = sci.substr(e + 1);
    if (exponentText.front() == '+') exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    // scale: how many digits stand before the decimal point.
    int scale = exponent + 1;
    int maxPlainScale = std::max(static_cast<int>(digits.size()), kFloatRoundTripDigits);
    std::string out = negative ? "-" : "";
    // 1234.5 has digits "12345" and scale 4, so it is plain; 1e9 has scale 10, past the limit of
    // 9, and becomes "1E+09".
    if (scale > maxPlainScale || scale < kSmallestPlainScale) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        return out + ScientificExponent(exponent);
    }
    // 0.05 has digits "5" and scale -1: one zero is put after "0." to give "0.05".
    if (scale <= 0) return out + "0." + std::string(static_cast<std::size_t>(-scale), '0') + digits;
    auto wholeDigits = static_cast<std::size_t>(scale);
    // Zeros fill up to the point: 1200 has digits "12" and scale 4, so two are added.
    if (digits.size() <= wholeDigits) return out + digits + std::string(wholeDigits - digits.size(), '0');
    return out + digits.substr(0, wholeDigits) + "." + digits.substr(wholeDigits);
}

long long RoundToEven(double value) {
    if (std::isnan(value)) return 0;
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    // Casting a double outside the range of long long is undefined, so both ends are cut off
    // first. The lower test is strict because -2^63 itself fits.
    if (value >= kLimit) return LLONG_MAX;
    if (value < -kLimit) return LLONG_MIN;
    double below = std::floor(value);
    double fraction = value - below;  // exact for every double
    double rounded = below;
    // A tie moves up only from an odd floor: -2.5 has floor -3 and goes to -2, while 2.5 has floor
    // 2 and stays.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) rounded = below + 1.0;
    if (rounded >= kLimit) return LLONG_MAX;
    return static_cast<long long>(rounded);
}

int TruncateToInt(double value) {
    if (std::isnan(value)) return 0;
    // The bounds lie one past the int range because the fraction is dropped: 2147483647.9 still
    // truncates to INT_MAX, and -2147483648.9 to INT_MIN.
    if (value >= 2147483648.0) return INT_MAX;
    if (value <= -2147483649.0) return INT_MIN;
    return static_cast<int>(value);
}

// The cast selects the double overload; without it this function would call itself. Widening a
// float is exact.
int TruncateToInt(float value) { return TruncateToInt(static_cast<double>(value)); }

std::string_view TrimWhiteSpace(std::string_view text) {
    auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // Still a view of the caller's characters, so it is valid only as long as they are. Text of
    // nothing but white space ends up empty.
    return text;
}

}  // namespace narik::format
