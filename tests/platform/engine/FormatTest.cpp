/*
 * Pins down the exact text and rounding of the number formatting helpers with tables of input and
 * expected output. Two rules run through them: an exact tie goes to the even neighbour, and a
 * result that rounds to zero carries no minus sign. The conversions to integers also have to give
 * a defined answer for NaN and for values too large for the target type, where a plain C++ cast
 * would be undefined behaviour.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "platform/engine/Format.h"

namespace narik::format {
namespace {

TEST(Format, n0_groups_digits_by_three_with_dots) {
    struct Case {
        long long value;
        const char* text;
    };
    // Values sit on both sides of each new group, with the minus sign not counted as a digit: -999
    // gets no dot, -1000 does. LLONG_MIN is there because its positive counterpart does not fit in
    // a long long.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1.000"},
        {15000, "15.000"},
        {50000, "50.000"},
        {100000, "100.000"},
        {-1, "-1"},
        {-999, "-999"},
        {-1000, "-1.000"},
        {-1234567, "-1.234.567"},
        {INT_MAX, "2.147.483.647"},
        {LLONG_MIN, "-9.223.372.036.854.775.808"},
    };
    for (const auto& c : cases) EXPECT_EQ(N0(c.value), c.text) << c.value;
    EXPECT_EQ(N0(65000), "65.000");  // an int picks the integer form
}

TEST(Format, n0_of_a_double_rounds_half_to_even_first) {
    struct Case {
        double value;
        const char* text;
    };
    // Rounding comes before grouping: 999.6 becomes 1000 and only then gains its dot. The tie
    // 1234.5 goes down to 1234 and 1235.5 up to 1236, both even.
    const Case cases[] = {
        {2.5, "2"},        {3.5, "4"},       {1234.5, "1.234"},
        {1235.5, "1.236"}, {-2.5, "-2"},     {-0.4, "0"},
        {0.5, "0"},        {999.6, "1.000"}, {1e15, "1.000.000.000.000.000"},
    };
    for (const auto& c : cases) EXPECT_EQ(N0(c.value), c.text) << c.value;
}

TEST(Format, n0_culture_uses_the_given_separator) {
    EXPECT_EQ(N0Culture(1234567LL, ","), "1,234,567");
    // The no-break space takes two bytes in UTF-8, so a separator can be longer than one char.
    EXPECT_EQ(N0Culture(-1000, "\u00a0"), "-1\u00a0000");
    EXPECT_EQ(N0Culture(12, ","), "12");
}

TEST(Format, fixed_rounds_the_stored_value_half_to_even) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // Only values a double holds exactly can tie: 0.125 lies midway and goes to the even 0.12,
    // 0.375 to 0.38. 1.35 is stored slightly above its decimal form, so it is no tie and rounds up
    // to 1.4. -0.001 loses its sign once it rounds to zero.
    const Case cases[] = {
        {2.5, 0, "2"},         {3.5, 0, "4"},
        {-2.5, 0, "-2"},       {-3.5, 0, "-4"},
        {0.125, 2, "0.12"},    {0.375, 2, "0.38"},
        {-0.125, 2, "-0.12"},  {1.005, 2, "1.00"},  // the double nearest 1.005 is 1.00499999999999989...
        {2.675, 2, "2.67"},                         // likewise below
        {1.234, 1, "1.2"},     {1.25, 1, "1.2"},
        {1.35, 1, "1.4"},      {0.0, 2, "0.00"},
        {-0.001, 2, "0.00"},   {-0.0, 1, "0.0"},
        {18500.0, 0, "18500"}, {1234567.891, 2, "1234567.89"},
        {0.05, 1, "0.1"},  // 0.05 is stored just above
    };
    for (const auto& c : cases)
        EXPECT_EQ(Fixed(c.value, c.decimals), c.text) << c.value << " F" << c.decimals;
}

TEST(Format, fixed_covers_the_game_texts) {
    // A route of 1234 m shown in km, litres pumped with two decimals, a price with none.
    EXPECT_EQ(Fixed(1234.f / 1000.f, 1) + "km", "1.2km");
    // The product is computed in float and may be slightly off 0.06; two decimals must hide that.
    EXPECT_EQ(Fixed(static_cast<float>(0.02f * 3), 2), "0.06");
    EXPECT_EQ(Fixed(static_cast<double>(0.06f * 5000.f), 0), "300");
}

TEST(Format, fixed_with_another_decimal_separator_and_odd_inputs) {
    EXPECT_EQ(FixedCulture(1.25, 2, ","), "1,25");
    EXPECT_EQ(FixedCulture(7.0, 0, ","), "7");
    EXPECT_EQ(Fixed(1.5, -3), "2");  // decimals below 0 act as 0
    EXPECT_EQ(Fixed(std::nan(""), 2), "NaN");
    EXPECT_EQ(Fixed(-std::numeric_limits<double>::infinity(), 1), "-Infinity");
}

TEST(Format, general_writes_the_shortest_float_text) {
    struct Case {
        float value;
        const char* text;
    };
    // Plain notation holds down to 0.0001 and exponents start at 0.00001, written with a sign and
    // at least two digits. 123456789 is stored as 123456792 in a float; the shortest digits that
    // identify it are 12345679, and a zero fills the last place.
    const Case cases[] = {
        {8.f, "8"},
        {0.f, "0"},
        {-0.f, "0"},
        {0.1f, "0.1"},
        {2.5f, "2.5"},
        {-12.75f, "-12.75"},
        {100.f, "100"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1.5e-7f, "1.5E-07"},
        {123456789.f, "123456790"},
        {1e9f, "1E+09"},
        {3.4028235e38f, "3.4028235E+38"},
    };
    for (const auto& c : cases) EXPECT_EQ(General(c.value), c.text) << c.value;
}

TEST(Format, round_to_even_matches_bankers_rounding) {
    struct Case {
        double value;
        long long rounded;
    };
    // 4503599627370497 is 2^52 + 1, an odd number: adding 0.5 and flooring would give
    // 4503599627370498, because the sum itself gets rounded to an even double. Huge values stop at
    // the limits of long long, and NaN gives 0.
    const Case cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {2.4999, 2},
        {2.5001, 3},
        {-2.5001, -3},
        {127.5, 128},
        {352.5, 352},
        {152.55, 153},
        {18510, 18510},
        {4503599627370497.0, 4503599627370497LL},  // above 2^52 every double is whole
        {1e300, LLONG_MAX},
        {-1e300, LLONG_MIN},
        {std::nan(""), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundToEven(c.value), c.rounded) << c.value;
}

TEST(Format, truncation_goes_toward_zero_and_saturates) {
    struct Case {
        float value;
        int truncated;
    };
    // 2147483520 is the largest float below 2^31, so it must pass unchanged; the next float up no
    // longer fits in an int.
    const Case cases[] = {
        {7.9f, 7},
        {-7.9f, -7},
        {0.99f, 0},
        {-0.99f, 0},
        {2147483520.f, 2147483520},
        {3e9f, INT_MAX},
        {-3e9f, INT_MIN},
        {std::numeric_limits<float>::infinity(), INT_MAX},
        {std::nanf(""), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(TruncateToInt(c.value), c.truncated) << c.value;
    EXPECT_EQ(TruncateToInt(-2147483648.0), INT_MIN);
    // As a double this value is in range once its fraction is dropped, so INT_MAX is the true
    // result here and not a clamp.
    EXPECT_EQ(TruncateToInt(2147483647.9), INT_MAX);
}

}  // namespace
}  // namespace narik::format
