/*
 * Checks that the fare component turns a navigation route into a length in metres, a price and the
 * two texts that show them. A case is run by putting a route into offerRoute, calling
 * CalculatePrice and reading the results back from the same component, so one instance serves the
 * whole table and no value may linger from the case before.
 */
#include <gtest/gtest.h>

#include "orders/DistanceToPrice.h"
#include "orders/PathGPS.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"

namespace narik {
namespace {

// A route of `metres` that turns once, so the length is a sum of legs.
NavMeshPath RouteOf(float metres) {
    // The legs take 60% and 40% of the length, so 1000 m becomes 600 m along x and 400 m along z;
    // zero or less gives a path without corners.
    NavMeshPath path;
    if (metres <= 0.f) return path;
    const float first = metres * 0.6f;
    path.corners = {{10, 0, 10}, {10 + first, 0, 10}, {10 + first, 0, 10 + (metres - first)}};
    path.status = NavMeshPathStatus::PathComplete;
    return path;
}

// At 15 per metre, 850 m costs 12750, a tie that goes up to 12800, while 2350 m costs 35250 and
// goes down to 35200, because the even hundred wins.
TEST(Fare, fifteen_thousand_a_kilometre_in_whole_hundreds_ties_to_even) {
    Engine engine;
    GameObject& o = engine.CreateObject("GPS");
    auto& gps = o.AddComponent<PathGPS>();
    auto& fare = o.AddComponent<DistanceToPrice>();
    fare.gps = &gps;
    fare.jarakText = &engine.CreateObject("Jarak").AddComponent<Text>();
    fare.hargaText = &engine.CreateObject("Harga").AddComponent<Text>();
    struct Case {
        float metres;
        float price;
        const char* distanceText;
        const char* priceText;
    } cases[] = {
        {1000, 15000, "1.0km", "15000"},
        {1234, 18500, "1.2km", "18500"},
        {850, 12800, "0.9km", "12800"},
        {2350, 35200, "2.3km", "35200"},
        {2450, 36800, "2.5km", "36800"},
        {1017, 15300, "1.0km", "15300"},
        {0, 0, "0.0km", "0"},
    };
    for (const Case& c : cases) {
        fare.offerRoute = RouteOf(c.metres);
        fare.CalculatePrice();
        EXPECT_NEAR(fare.pathLength, c.metres, 0.01f) << c.metres;
        EXPECT_EQ(fare.price, c.price) << c.metres << " m";
        EXPECT_EQ(fare.jarakText->text, c.distanceText) << c.metres << " m";
        EXPECT_EQ(fare.hargaText->text, c.priceText) << c.metres << " m";
        EXPECT_FLOAT_EQ(fare.jarakInKm, c.metres / 1000.f);
    }
}

TEST(Fare, a_route_of_one_corner_measures_nothing) {
    NavMeshPath single;
    single.corners = {{5, 0, 5}};
    EXPECT_EQ(DistanceToPrice::CalculatePathLength(single), 0.f);
}

}  // namespace
}  // namespace narik
