/*
 * Checks a time span type that counts ticks of 100 nanoseconds in a signed 64-bit number. The
 * first tests turn spans into text and back, then feed the parser short forms and bad input. The
 * later ones cover the signed components, arithmetic that stops at the ends of the range, and
 * rounding of fractional units. Expected values are mostly built with Dhms, so the tests also lean
 * on addition and the From functions being right.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/TimeSpan.h"

namespace narik {
namespace {

// Adds whole days to a time within the day. A negative span is written by negating the result, so
// -Dhms(2, 3, 4, 5) has a minus on each part and prints as -2.03:04:05.
constexpr TimeSpan Dhms(int days, int hours, int minutes, int seconds) {
    return TimeSpan::FromDays(days) + TimeSpan::FromHms(hours, minutes, seconds);
}

TEST(TimeSpan, text_form_round_trips_exactly) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    // The day part and the seven-digit fraction appear only when they are not zero. 5'000'000
    // ticks are half a second and print as .5000000. The two extremes differ in their last digit,
    // because the negative range reaches one tick further.
    const Case cases[] = {
        {TimeSpan::Zero(), "00:00:00"},
        {Dhms(0, 6, 0, 0), "06:00:00"},
        {Dhms(1, 7, 30, 0), "1.07:30:00"},
        {Dhms(3, 7, 15, 0), "3.07:15:00"},
        {Dhms(12, 23, 59, 0), "12.23:59:00"},
        {Dhms(1, 0, 0, 0), "1.00:00:00"},
        {-Dhms(1, 0, 0, 0), "-1.00:00:00"},
        {-Dhms(0, 0, 1, 0), "-00:01:00"},
        {-Dhms(2, 3, 4, 5), "-2.03:04:05"},
        {TimeSpan::FromTicks(1), "00:00:00.0000001"},
        {Dhms(0, 0, 0, 1) + TimeSpan::FromTicks(5'000'000), "00:00:01.5000000"},
        {TimeSpan::MaxValue(), "10675199.02:48:05.4775807"},
        {TimeSpan::MinValue(), "-10675199.02:48:05.4775808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.span.ToString(), c.text);
        // Parsing is asserted before the value is read, since reading an empty optional would be
        // undefined. Comparing ticks catches a loss smaller than the text of a whole second could
        // show.
        auto parsed = TimeSpan::Parse(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->ticks, c.span.ticks) << c.text;
    }
}

TEST(TimeSpan, every_minute_of_a_long_game_round_trips) {
    // Covers 40 days in steps of 7 minutes. As 7 shares no factor with the 1440 minutes of a day,
    // the steps reach every minute of the day within the first 7 days.
    for (std::int64_t minute = 0; minute < 40LL * 24 * 60; minute += 7) {
        TimeSpan span = TimeSpan::FromMinutes(minute);
        auto parsed = TimeSpan::Parse(span.ToString());
        ASSERT_TRUE(parsed.has_value()) << span.ToString();
        ASSERT_EQ(*parsed, span) << span.ToString();
    }
}

TEST(TimeSpan, parse_accepts_the_shorter_forms) {
    struct Case {
        const char* text;
        TimeSpan span;
    };
    // A lone number means days, two parts mean hours and minutes, and single digits are allowed.
    // Outer blanks are skipped. A fraction is read from the left, so .5 is 5'000'000 ticks and not
    // 5.
    const Case cases[] = {
        {"06:00", Dhms(0, 6, 0, 0)},
        {"6:5", Dhms(0, 6, 5, 0)},
        {"1.07:30", Dhms(1, 7, 30, 0)},
        {"3", Dhms(3, 0, 0, 0)},
        {"-3", -Dhms(3, 0, 0, 0)},
        {"  06:00:00 ", Dhms(0, 6, 0, 0)},
        {"00:00:00.5", TimeSpan::FromTicks(5'000'000)},
        {"00:00:00.0000001", TimeSpan::FromTicks(1)},
    };
    for (const auto& c : cases) {
        auto parsed = TimeSpan::Parse(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.span) << c.text;
    }
}

TEST(TimeSpan, parse_rejects_garbage_and_out_of_range_parts) {
    // Hours stop at 23 and minutes and seconds at 59, with no carry into the next unit. A fraction
    // holds one to seven digits, and blanks inside the text are refused. Values past the range
    // fail here instead of saturating: ...4775808 is one tick too many when positive.
    const char* rejected[] = {
        "",
        " ",
        "abc",
        "-",
        "24:00:00",
        "23:60:00",
        "23:59:60",
        "06:00:00:00",
        "1.24:00:00",
        "06::00",
        "06:00:",
        ":00:00",
        "06:00:00.",
        "06:00:00.12345678",
        "1.2.3",
        "--1.00:00",
        "+06:00",
        "06:00 x",
        "06 :00",
        "123:00",
        "10675200.00:00:00",
        "10675199.02:48:05.4775808",
        "-10675199.02:48:05.4775809",
        "999999999",
    };
    for (const char* text : rejected) EXPECT_FALSE(TimeSpan::Parse(text).has_value()) << '"' << text << '"';
}

TEST(TimeSpan, components_and_totals_follow_the_sign) {
    TimeSpan span = Dhms(3, 7, 15, 42);
    EXPECT_EQ(span.Days(), 3);
    EXPECT_EQ(span.Hours(), 7);
    EXPECT_EQ(span.Minutes(), 15);
    EXPECT_EQ(span.Seconds(), 42);
    // 72 + 7 + 0.25 + 0.01167 gives about 79.26 hours, so the total includes the days that Hours()
    // leaves out.
    EXPECT_DOUBLE_EQ(span.TotalHours(), 3 * 24 + 7 + 15 / 60.0 + 42 / 3600.0);

    TimeSpan negative = -span;
    EXPECT_EQ(negative.Days(), -3);
    EXPECT_EQ(negative.Hours(), -7);
    EXPECT_EQ(negative.Minutes(), -15);
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(36).TotalDays(), 1.5);
    // The display truncates total days toward zero: half a day before day 0 is still day 0.
    EXPECT_EQ(static_cast<int>(TimeSpan::FromHours(-12).TotalDays()), 0);
    // The clock form drops both the day and the sign: 1.07:05 shows as 07:05 and minus 23 hours as
    // 23:00.
    EXPECT_EQ(Dhms(1, 7, 5, 0).ToHoursMinutes(), "07:05");
    EXPECT_EQ((-Dhms(0, 23, 0, 0)).ToHoursMinutes(), "23:00");
}

TEST(TimeSpan, arithmetic_compares_and_saturates) {
    TimeSpan clock = Dhms(0, 23, 0, 0);
    clock += TimeSpan::FromHours(8);
    EXPECT_EQ(clock, Dhms(1, 7, 0, 0));
    EXPECT_LT(Dhms(0, 23, 59, 0), Dhms(1, 0, 0, 0));
    EXPECT_GT(TimeSpan::Zero(), -TimeSpan::FromMinutes(1));
    EXPECT_EQ(clock - TimeSpan::FromDays(1), Dhms(0, 7, 0, 0));

    EXPECT_EQ(TimeSpan::MaxValue() + TimeSpan::FromTicks(1), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::MinValue() - TimeSpan::FromTicks(1), TimeSpan::MinValue());
    // The lowest tick count has no positive twin in 64 bits, so negating it must stop at the
    // maximum instead of overflowing.
    EXPECT_EQ(-TimeSpan::MinValue(), TimeSpan::MaxValue());
    // 20 million days are about 1.7e19 ticks, beyond the limit of about 9.2e18. The multiplication
    // has to saturate, not just the addition.
    EXPECT_EQ(TimeSpan::FromDays(20'000'000), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::FromDays(-20'000'000), TimeSpan::MinValue());
}

TEST(TimeSpan, fractional_units_round_to_the_nearest_tick) {
    EXPECT_EQ(TimeSpan::FromSeconds(0.3).ticks, 3'000'000);  // 0.3 * 1e7 is 2999999.9999...
    EXPECT_EQ(TimeSpan::FromMinutes(1.5), TimeSpan::FromSeconds(90));
    // A float must take the fractional path; cut to a whole number, half an hour would become
    // zero.
    EXPECT_EQ(TimeSpan::FromHours(0.5f), TimeSpan::FromMinutes(30));
    EXPECT_EQ(TimeSpan::FromDays(1e30), TimeSpan::MaxValue());
    // NaN has no nearest tick and converting it to an integer is undefined, so it is mapped to
    // zero.
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan::Zero());
}

}  // namespace
}  // namespace narik
