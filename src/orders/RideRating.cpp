/*
 * Pure functions that turn a ride's time and crash score into stars, and stored ratings into a bar
 * fill, keeping no state between calls.
 */
#include "orders/RideRating.h"

#include <algorithm>

#include "platform/engine/Format.h"

namespace narik::rating {

int TimeRating(float distanceKm, float deliveryTime) {
    // The limits grow with distance and each includes its own bound: over 2 km, 140 s still earns
    // 5 and 171 s earns 3.
    if (deliveryTime <= distanceKm * 70.f) return 5;
    if (deliveryTime <= distanceKm * 85.f) return 4;
    if (deliveryTime <= distanceKm * 100.f) return 3;
    if (deliveryTime <= distanceKm * 115.f) return 2;
    return 1;
}

int CrashRating(float crashingScore) {
    if (crashingScore >= 90.f) return 5;
    if (crashingScore >= 70.f) return 4;
    if (crashingScore >= 50.f) return 3;
    if (crashingScore >= 30.f) return 2;
    return 1;
}

int RideStars(int timeRating, int crashRating) { return (timeRating + crashRating) / 2; }

float ScoreAfterCrash(float crashingScore, float impactSpeed) { return crashingScore - impactSpeed / 5.f; }

float AverageStarFill(std::int64_t totalRatings, int entryCount) {
    const float halfStars =
        entryCount < 1
            ? 0.f
            : static_cast<float>(static_cast<double>(totalRatings) / static_cast<double>(entryCount)) * 2.f;
    // An average of 4.25 is 8.5 half stars, which rounds to the even 8 and fills 0.8 of the bar.
    const auto rounded = static_cast<float>(format::RoundToEven(halfStars));
    return rounded * 0.5f / 5.f;
}

int StoredStars(int storedRating) { return std::clamp(storedRating, 0, 5); }

}  // namespace narik::rating
