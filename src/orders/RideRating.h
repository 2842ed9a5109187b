#pragma once

#include <cstdint>

namespace narik::rating {

// The crash score a ride starts with, and the score after a rating has been given.
inline constexpr float kFullCrashingScore = 100.f;

// Stars for speed: the ride time against the fare route's length, in seconds per kilometre
// (up to 70 s/km earns 5, 85 → 4, 100 → 3, 115 → 2, slower → 1). A route of length 0 earns 1 for
// any positive ride time.
int TimeRating(float distanceKm, float deliveryTime);

// Stars for care: the crash score against 90, 70, 50 and 30.
int CrashRating(float crashingScore);

// The ride's stars: the mean of the two, the half dropped (5 and 4 give 4).
int RideStars(int timeRating, int crashRating);

// The crash score after a crash at `impactSpeed` m/s: each 5 m/s costs a point; no lower bound.
float ScoreAfterCrash(float crashingScore, float impactSpeed);

// The fill of the profile's five-star bar: the average of `totalRatings` over `entryCount`
// entries in half stars, rounded half to even, as a fraction of five stars (0 with no entries).
// The sum is taken in 64 bits: a damaged save can hold ratings that would overflow 32.
float AverageStarFill(std::int64_t totalRatings, int entryCount);

// The stars a stored rating counts for: a value above 5 counts as 5 and one below 0 as 0.
int StoredStars(int storedRating);

}  // namespace narik::rating
