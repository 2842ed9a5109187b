/*
 * Pins the pure rating rules at their borders: stars for time, stars for crashes, their mean, and
 * the fill of the average star bar. The functions keep no state, so the tables can be read in any
 * order.
 */
#include <gtest/gtest.h>

#include "orders/RideRating.h"

namespace narik::rating {
namespace {

struct TimeCase {
    float km, seconds;
    int stars;
};

// The steps scale with distance: 70 s per kilometre still earns 5 stars, so 140 s for 2 km and 35
// s for 0.5 km both do, while 140.5 s for 2 km drops to 4. With no distance, any time above zero
// falls to 1.
TEST(RideRating, time_rating_follows_seconds_per_kilometre) {
    const TimeCase cases[] = {
        {2.0f, 1.f, 5},   {2.0f, 140.f, 5}, {2.0f, 140.5f, 4}, {2.0f, 170.f, 4}, {2.0f, 180.f, 3},
        {2.0f, 200.f, 3}, {2.0f, 201.f, 2}, {2.0f, 230.f, 2},  {2.0f, 231.f, 1}, {2.0f, 900.f, 1},
        {0.5f, 35.f, 5},  {0.5f, 50.f, 3},  {0.f, 0.5f, 1},    {0.f, 0.f, 5},
    };
    for (const TimeCase& c : cases)
        EXPECT_EQ(TimeRating(c.km, c.seconds), c.stars) << c.km << " km in " << c.seconds << " s";
}

TEST(RideRating, crash_rating_follows_the_score_thresholds) {
    const std::pair<float, int> cases[] = {{100.f, 5}, {90.f, 5}, {89.99f, 4}, {70.f, 4},  {69.f, 3},
                                           {50.f, 3},  {49.f, 2}, {30.f, 2},   {29.9f, 1}, {-40.f, 1}};
    for (auto [score, stars] : cases) EXPECT_EQ(CrashRating(score), stars) << score;
}

// Integer division drops the half: 5 and 4 make 9 / 2 = 4.
TEST(RideRating, ride_stars_are_the_mean_with_the_half_dropped) {
    const int cases[][3] = {{5, 5, 5}, {5, 4, 4}, {4, 1, 2}, {3, 2, 2}, {1, 2, 1}, {1, 1, 1}, {3, 5, 4}};
    for (auto& c : cases) EXPECT_EQ(RideStars(c[0], c[1]), c[2]) << c[0] << " + " << c[1];
}

// Six impacts of 10 m/s cost 2 points each, leaving 88, just under the 90 needed for five stars.
// The score may go negative: 10 - 20 is -10.
TEST(RideRating, crashes_cost_a_point_per_five_metres_per_second_without_floor) {
    EXPECT_FLOAT_EQ(ScoreAfterCrash(100.f, 10.f), 98.f);
    float score = kFullCrashingScore;
    for (int i = 0; i < 6; ++i) score = ScoreAfterCrash(score, 10.f);  // 60 m/s of impacts in all
    EXPECT_LT(score, 90.f);
    EXPECT_EQ(CrashRating(score), 4);
    EXPECT_FLOAT_EQ(ScoreAfterCrash(10.f, 100.f), -10.f);
}

TEST(RideRating, a_two_kilometre_ride_in_180_seconds_without_crash_gets_four_stars) {
    EXPECT_EQ(RideStars(TimeRating(2.0f, 180.f), CrashRating(kFullCrashingScore)), 4);
}

TEST(RideRating, average_fill_goes_in_half_stars_rounded_half_to_even) {
    struct Case {
        std::vector<int> ratings;
        float fill;
    };
    const Case cases[] = {
        {{}, 0.f},   {{5, 4}, 0.9f}, {{5, 4, 4, 4}, 0.8f}, {{5, 5, 5, 4}, 1.0f},
        {{1}, 0.2f}, {{0, 5}, 0.5f}, {{3, 4}, 0.7f},       {{4, 4, 4, 3}, 0.8f},
    };
    for (const Case& c : cases) {
        int total = 0;
        for (int r : c.ratings) total += r;
        EXPECT_FLOAT_EQ(AverageStarFill(total, static_cast<int>(c.ratings.size())), c.fill)
            << c.ratings.size() << " entries, total " << total;
    }
}

}  // namespace
}  // namespace narik::rating
