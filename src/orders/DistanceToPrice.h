#pragma once

#include "platform/engine/Component.h"
#include "platform/nav/NavMeshPath.h"

namespace narik {

class PathGPS;
class Text;

// The fare of an order from the length of its road route: 15000 rupiah a kilometre, in whole
// hundreds, and the route's length in kilometres on the order screen.
class DistanceToPrice : public Component {
  public:
    PathGPS* gps = nullptr;
    Text* jarakText = nullptr;  // "1.2km"
    Text* hargaText = nullptr;  // "18500"
    float jarakInKm = 0.f;
    float distanceThreshold = 1000.f;  // metres of one fare unit
    float pricePerDistance = 15000.f;  // rupiah of one fare unit
    float pathLength = 0.f;
    float distanceDividedByPrice = 0.f;
    float price = 0.f;
    // The offer's pick-up -> destination route. The guidance re-plans its own route from the rider
    // the moment an order is accepted, so the fare must not be read from that one.
    NavMeshPath offerRoute;

    // Measures the offer's route and writes both texts.
    void CalculatePrice();
    // Metres along the corners; 0 for fewer than two.
    static float CalculatePathLength(const NavMeshPath& path);
    // The fare of a route of `metres` with these settings.
    float PriceFor(float metres) const;
};

}  // namespace narik
