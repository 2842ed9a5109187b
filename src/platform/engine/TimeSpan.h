#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace narik {

// A signed length of time in 100-nanosecond ticks, as the world clock saves it. The text form is the
// constant format "[-][d.]hh:mm:ss[.fffffff]" ("06:00:00", "1.07:30:00", "-1.00:00:00") and Parse
// reads back exactly what ToString writes. Arithmetic saturates at the tick range instead of
// wrapping, so a runaway clock stops at the end of time rather than jumping to a negative day.
struct TimeSpan {
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

    std::int64_t ticks = 0;

    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan{ticks}; }
    // Whole units are exact; fractional ones round to the nearest tick (NaN gives zero).
    template <std::integral T>
    static constexpr TimeSpan FromSeconds(T seconds) {
        return Scaled(seconds, kTicksPerSecond);
    }
    template <std::integral T>
    static constexpr TimeSpan FromMinutes(T minutes) {
        return Scaled(minutes, kTicksPerMinute);
    }
    template <std::integral T>
    static constexpr TimeSpan FromHours(T hours) {
        return Scaled(hours, kTicksPerHour);
    }
    template <std::integral T>
    static constexpr TimeSpan FromDays(T days) {
        return Scaled(days, kTicksPerDay);
    }
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);
    // Hours, minutes and seconds of a day, as .NET's TimeSpan(h, m, s) constructor.
    static constexpr TimeSpan FromHms(std::int64_t hours, std::int64_t minutes, std::int64_t seconds) {
        return FromHours(hours) + FromMinutes(minutes) + FromSeconds(seconds);
    }

    static constexpr TimeSpan Zero() { return TimeSpan{0}; }
    static constexpr TimeSpan MaxValue() { return TimeSpan{std::numeric_limits<std::int64_t>::max()}; }
    static constexpr TimeSpan MinValue() { return TimeSpan{std::numeric_limits<std::int64_t>::min()}; }

    // Components, each carrying the sign of the whole span (as .NET's properties).
    constexpr std::int64_t Days() const { return ticks / kTicksPerDay; }
    constexpr int Hours() const { return static_cast<int>(ticks / kTicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks / kTicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks / kTicksPerMillisecond % 1000); }

    double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
    double TotalMinutes() const { return static_cast<double>(ticks) / kTicksPerMinute; }
    double TotalHours() const { return static_cast<double>(ticks) / kTicksPerHour; }
    double TotalDays() const { return static_cast<double>(ticks) / kTicksPerDay; }

    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) {
        return TimeSpan{SaturatingAdd(a.ticks, b.ticks)};
    }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return a + (-b); }
    constexpr TimeSpan operator-() const {
        return TimeSpan{ticks == std::numeric_limits<std::int64_t>::min()
                            ? std::numeric_limits<std::int64_t>::max()
                            : -ticks};
    }
    constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    constexpr TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    friend constexpr auto operator<=>(const TimeSpan&, const TimeSpan&) = default;

    // "[-][d.]hh:mm:ss[.fffffff]": the day count only when it is not zero, seven fraction digits only
    // when the span is not a whole second.
    std::string ToString() const;
    // The time of day as "hh:mm" (the sign and the day count are not shown).
    std::string ToHoursMinutes() const;

    // Reads "[-][d.]hh:mm[:ss[.f...]]" and a bare "[-]d" (whole days), surrounded by optional spaces.
    // Hours must be 0..23, minutes and seconds 0..59, at most seven fraction digits; anything else,
    // including a span beyond the tick range, gives nullopt.
    static std::optional<TimeSpan> Parse(std::string_view text);

  private:
    static constexpr std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
        std::int64_t sum = 0;
        if (__builtin_add_overflow(a, b, &sum))
            return b > 0 ? std::numeric_limits<std::int64_t>::max()
                         : std::numeric_limits<std::int64_t>::min();
        return sum;
    }
    template <std::integral T>
    static constexpr TimeSpan Scaled(T count, std::int64_t unit) {
        std::int64_t product = 0;
        if (__builtin_mul_overflow(count, unit, &product)) return count > 0 ? MaxValue() : MinValue();
        return TimeSpan{product};
    }
};

}  // namespace narik
