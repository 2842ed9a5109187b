/*
 * Converts time spans between tick counts, fractional units and text. The four factories that take
 * a double share one helper, which rounds and then clamps to the tick range. Text conversion works
 * on an unsigned 64-bit magnitude and handles the sign apart, because the lowest tick count has no
 * positive counterpart in the signed type. Parsing trims the text, takes the sign, and lets a
 * cursor read the magnitude from left to right; the exact range check comes last, since it depends
 * on the sign.
 */
#include "platform/engine/TimeSpan.h"

#include <cmath>
#include <cstdio>

namespace narik {

namespace {

constexpr int kFractionDigits = 7;
// The largest positive tick count. The negative side reaches one tick further, which Parse allows
// for by adding 1.
constexpr std::uint64_t kMaxMagnitude = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

// Multiplies and rounds to the nearest tick: 1.5 with 10,000,000 ticks per unit gives 15,000,000.
// NaN has to be caught first, because it fails both comparisons below and would reach the cast;
// infinities end in the clamp.
TimeSpan FromUnits(double count, double ticksPerUnit) {
    if (std::isnan(count)) return TimeSpan::Zero();
    double ticks = std::round(count * ticksPerUnit);
    // 2^63 is exact in a double; the clamp keeps the cast defined.
    if (ticks >= 9223372036854775808.0) return TimeSpan::MaxValue();
    if (ticks <= -9223372036854775808.0) return TimeSpan::MinValue();
    return TimeSpan{static_cast<std::int64_t>(ticks)};
}

// Subtracts in unsigned arithmetic, where wrapping is defined: the lowest tick count gives 2^63,
// whereas negating the signed value would overflow.
std::uint64_t Magnitude(std::int64_t ticks) {
    return ticks < 0 ? 0ULL - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A cursor over the text being parsed; every reader leaves it unchanged when it fails.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ == text_.size(); }
    bool Accept(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool Peek(char c) const { return pos_ < text_.size() && text_[pos_] == c; }

    // 1..maxDigits decimal digits.
    std::optional<std::uint64_t> Number(std::size_t maxDigits, std::size_t* digitCount = nullptr) {
        std::size_t start = pos_;
        std::uint64_t value = 0;
        while (pos_ < text_.size() && IsDigit(text_[pos_]) && pos_ - start < maxDigits)
            value = value * 10 + static_cast<std::uint64_t>(text_[pos_++] - '0');
        // One more digit here means the run is longer than allowed. With a limit of 2, "123" stops
        // after "12", sees the "3" and fails as a whole instead of leaving the "3" to the next
        // reader.
        bool tooLong = pos_ < text_.size() && IsDigit(text_[pos_]);
        if (pos_ == start || tooLong) {
            pos_ = start;
            return std::nullopt;
        }
        // Counts leading zeros too, so "05" reports 2 digits; the fraction scaling depends on
        // that.
        if (digitCount) *digitCount = pos_ - start;
        return value;
    }

  private:
    // A view, so the parsed text must outlive the reader.
    std::string_view text_;
    std::size_t pos_ = 0;
};

std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The division gives 10675199 whole days and the 1 makes the bound 10675200. That is slightly
// loose on purpose: it keeps the products from wrapping, while Parse applies the exact limit.
constexpr std::uint64_t kMaxDays = kMaxMagnitude / static_cast<std::uint64_t>(TimeSpan::kTicksPerDay) + 1;

// Reads the magnitude after the optional sign.
std::optional<std::uint64_t> ParseMagnitude(Reader& in) {
    constexpr std::size_t kMaxDayDigits = 8;  // 10675199 days is the end of the tick range
    // What the first number means depends on what follows it: "7" is seven days, "7.01:00" is
    // seven days and one hour, and "7:30" is seven hours and a half. It is therefore read with the
    // day limit and checked as hours further down.
    auto first = in.Number(kMaxDayDigits);
    if (!first) return std::nullopt;
    if (in.AtEnd()) {  // a bare day count
        if (*first > kMaxDays) return std::nullopt;
        return *first * static_cast<std::uint64_t>(TimeSpan::kTicksPerDay);
    }
    std::uint64_t days = 0;
    std::uint64_t hours = *first;
    if (in.Accept('.')) {
        days = *first;
        auto h = in.Number(2);
        if (!h) return std::nullopt;
        hours = *h;
    }
    // Both routes to the hours meet here, so "24:00" and "1.24:00" are refused alike.
    if (days > kMaxDays || hours > 23 || !in.Accept(':')) return std::nullopt;
    auto minutes = in.Number(2);
    if (!minutes || *minutes > 59) return std::nullopt;
    std::uint64_t seconds = 0;
    std::uint64_t fractionTicks = 0;
    if (in.Accept(':')) {
        auto s = in.Number(2);
        if (!s || *s > 59) return std::nullopt;
        seconds = *s;
        if (in.Accept('.')) {
            std::size_t digits = 0;
            auto fraction = in.Number(kFractionDigits, &digits);
            if (!fraction) return std::nullopt;
            fractionTicks = *fraction;
            // Pads the fraction to seven digits: ".5" is read as 5 with one digit, and six
            // multiplications make it 5,000,000 ticks, while ".05" has two digits and becomes
            // 500,000.
            for (std::size_t i = digits; i < kFractionDigits; ++i) fractionTicks *= 10;
        }
    }
    // Left-over characters refuse the whole text, as in "01:00:00x".
    if (!in.AtEnd()) return std::nullopt;
    // days <= kMaxDays keeps every product below 2^64.
    return days * TimeSpan::kTicksPerDay + hours * TimeSpan::kTicksPerHour +
           *minutes * TimeSpan::kTicksPerMinute + seconds * TimeSpan::kTicksPerSecond + fractionTicks;
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) { return FromUnits(seconds, kTicksPerSecond); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromUnits(minutes, kTicksPerMinute); }
TimeSpan TimeSpan::FromHours(double hours) { return FromUnits(hours, kTicksPerHour); }
TimeSpan TimeSpan::FromDays(double days) { return FromUnits(days, kTicksPerDay); }

// Splits the magnitude from days downwards and writes the sign once in front. A span of -1.5 days
// has 1 day and 12 hours in its magnitude and reads "-1.12:00:00".
std::string TimeSpan::ToString() const {
    std::uint64_t magnitude = Magnitude(ticks);
    auto perDay = static_cast<std::uint64_t>(kTicksPerDay);
    std::uint64_t days = magnitude / perDay;
    std::uint64_t rest = magnitude % perDay;
    // The rest is below one day, so the hours need no modulo, unlike the minutes and seconds.
    auto hours = static_cast<unsigned>(rest / kTicksPerHour);
    auto minutes = static_cast<unsigned>(rest / kTicksPerMinute % 60);
    auto seconds = static_cast<unsigned>(rest / kTicksPerSecond % 60);
    auto fraction = static_cast<unsigned>(rest % kTicksPerSecond);

    // The longest text, "-10675199.02:48:05.4775808", has 26 characters, so nothing is cut off and
    // each snprintf result is the length really written.
    char buffer[48];
    int length = 0;
    if (ticks < 0) buffer[length++] = '-';
    if (days != 0)
        length += std::snprintf(buffer + length, sizeof buffer - static_cast<std::size_t>(length), "%llu.",
                                static_cast<unsigned long long>(days));
    length += std::snprintf(buffer + length, sizeof buffer - static_cast<std::size_t>(length),
                            "%02u:%02u:%02u", hours, minutes, seconds);
    // Zero padding keeps the place value: a single tick is ".0000001", which Parse reads back as
    // 1.
    if (fraction != 0)
        length += std::snprintf(buffer + length, sizeof buffer - static_cast<std::size_t>(length), ".%07u",
                                fraction);
    return std::string(buffer, static_cast<std::size_t>(length));
}

// Cuts the seconds off without rounding, so 07:30:59 still shows "07:30".
std::string TimeSpan::ToHoursMinutes() const {
    std::uint64_t rest = Magnitude(ticks) % static_cast<std::uint64_t>(kTicksPerDay);
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02u:%02u", static_cast<unsigned>(rest / kTicksPerHour),
                  static_cast<unsigned>(rest / kTicksPerMinute % 60));
    return buffer;
}

// The sign is taken after trimming and must touch the first digit: " -1 " is minus one day, but "-
// 1" gives nullopt.
std::optional<TimeSpan> TimeSpan::Parse(std::string_view text) {
    Reader in(TrimSpaces(text));
    bool negative = in.Accept('-');
    auto magnitude = ParseMagnitude(in);
    if (!magnitude) return std::nullopt;
    if (negative) {
        // A negative span may have a magnitude of 2^63, one more than a positive one, so that the
        // text of MinValue can be read back.
        if (*magnitude > kMaxMagnitude + 1) return std::nullopt;
        // Negating while still unsigned lets 2^63 convert to the lowest tick count without a
        // signed overflow.
        return TimeSpan{static_cast<std::int64_t>(0ULL - *magnitude)};
    }
    if (*magnitude > kMaxMagnitude) return std::nullopt;
    return TimeSpan{static_cast<std::int64_t>(*magnitude)};
}

}  // namespace narik
