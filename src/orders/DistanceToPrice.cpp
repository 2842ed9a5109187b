/*
 * Turns the stored offer route into a length, a fare and two label texts. CalculatePrice reads
 * offerRoute as it stands, so the route must be filled before the call.
 */
#include "orders/DistanceToPrice.h"

#include "orders/PathGPS.h"
#include "platform/engine/Format.h"
#include "platform/ui/Text.h"

namespace narik {

float DistanceToPrice::CalculatePathLength(const NavMeshPath& path) {
    float total = 0.f;
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        total += Vec3::Distance(path.corners[i - 1], path.corners[i]);
    return total;
}

float DistanceToPrice::PriceFor(float metres) const {
    // Single precision throughout, both roundings half to even: 850 m is 127.5 hundreds -> 12800.
    const float p = static_cast<float>(format::RoundToEven(metres / distanceThreshold * pricePerDistance));
    // With the default settings 1234 m gives 18510, which is 185.1 hundreds, rounded to 185 and so
    // a fare of 18500.
    return static_cast<float>(format::RoundToEven(p / 100.f)) * 100.f;
}

void DistanceToPrice::CalculatePrice() {
    pathLength = CalculatePathLength(offerRoute);
    distanceDividedByPrice = pathLength / distanceThreshold;
    price = PriceFor(pathLength);
    jarakInKm = pathLength / 1000.f;
    if (jarakText) jarakText->text = format::Fixed(jarakInKm, 1) + "km";
    if (hargaText) hargaText->text = format::General(price);
}

}  // namespace narik
