#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "bot/RideLedger.h"
#include "core/GameManager.h"
#include "e2e/OrderSceneFixture.h"
#include "orders/DistanceToPrice.h"
#include "orders/PathGPS.h"
#include "platform/app/JsonValue.h"
#include "platform/engine/Transform.h"

namespace narik {
namespace {

using test::OrderSceneFixture;

// The tariff the check prices by, against the game's advertised figures: 15000 rupiah a kilometre,
// rounded to the rupiah and then to whole hundreds, halves to even.
TEST(FareCheck, prices_a_route_at_fifteen_thousand_a_kilometre_in_whole_hundreds_halves_to_even) {
    const struct {
        float metres;
        int fare;
    } cases[] = {{0, 0},        {1000, 15000}, {1234, 18500}, {850, 12800},
                 {2350, 35200}, {2450, 36800}, {1017, 15300}};
    for (const auto& c : cases) EXPECT_EQ(FareCheck::FareFor(c.metres), c.fare) << c.metres << " m";
}

// Plays one order of the test town through the phone: offered, priced, accepted, the customer
// aboard and set down, finished. `spoil` runs once the card shows its fare, before the accept.
void PlayOrder(OrderSceneFixture& s, const std::function<void()>& spoil) {
    Kiv_OrderManager& o = *s.ui.orders;
    ASSERT_TRUE(s.RunUntil([&] { return o.dapatOrderan; }, 15.f)) << "no order arrived";
    ASSERT_TRUE(s.RunUntil([&] { return o.d_OrderPriced; }, 1.f));
    s.Frame();
    if (spoil) spoil();
    s.Tap(*s.ui.terima);
    ASSERT_TRUE(o.orderanDiterima);
    s.Run(0.3f);
    o.npcDiMotor = true;  // the customer boards
    s.Run(0.6f);
    o.OrderanSelesai();  // and reaches the destination
    s.Run(1.2f);
    s.Tap(*s.ui.selesaikan);
    s.Frame();
    ASSERT_FALSE(o.dapatOrderan);
}

// Two orders in the test town: the first as the game prices it, the second with one fault put in
// (or none). The check must pass the sound game and fail each fault, on the second ride alone.
TEST(FareCheck, passes_the_fare_of_each_rides_own_route_and_fails_one_from_another_route_or_rate) {
    struct Case {
        const char* what;
        std::function<void(OrderSceneFixture&, const NavMeshPath& firstRoute, Vec3 firstDestination)> spoil;
    };
    const Case cases[] = {
        {"the sound game", nullptr},
        {"priced from the last order's route",
         [](OrderSceneFixture& s, const NavMeshPath& first, Vec3) {
             s.ui.fare->offerRoute = first;
             s.ui.fare->CalculatePrice();
         }},
        {"priced from the rider's way to the customer",
         [](OrderSceneFixture& s, const NavMeshPath&, Vec3) {
             s.ui.gps->CalculatePathToDistance(s.ui.gps->player->position(),
                                               s.ui.orders->customer->transform().position(),
                                               s.ui.fare->offerRoute);
             s.ui.fare->CalculatePrice();
         }},
        {"priced at 12000 rupiah a kilometre",
         [](OrderSceneFixture& s, const NavMeshPath&, Vec3) {
             s.ui.fare->pricePerDistance = 12000.f;
             s.ui.fare->CalculatePrice();
         }},
        {"the destination moved after the offer was priced",
         [](OrderSceneFixture& s, const NavMeshPath&, Vec3 firstDestination) {
             s.ui.orders->tujuanCustomer->transform().SetPosition(firstDestination);
         }},
    };
    for (const Case& c : cases) {
        OrderSceneFixture s;
        const RideLedger& ledger = RideLedger::Install(s.engine);
        Kiv_OrderManager& o = *s.ui.orders;
        o.getOrderanPersentage = 100.f;
        s.OpenPhoneAndApp();
        s.Tap(*s.ui.statusButton);

        PlayOrder(s, nullptr);
        const NavMeshPath firstRoute = s.ui.fare->offerRoute;
        const Vec3 firstDestination = o.tujuanCustomer->transform().position();
        const int moneyBefore = GameManager::Instance->Money();
        PlayOrder(s, c.spoil ? std::function<void()>([&] { c.spoil(s, firstRoute, firstDestination); })
                             : std::function<void()>());
        const int paid = GameManager::Instance->Money() - moneyBefore;

        const FareCheck& check = ledger.fareCheck();
        ASSERT_EQ(check.rides().size(), 2u) << c.what;
        EXPECT_TRUE(check.rides()[0].matches) << c.what << ": the first ride is sound";
        const FareCheck::Ride& second = check.rides()[1];
        EXPECT_EQ(second.paidFare, paid) << c.what << ": what the wallet gained";
        const bool sound = !c.spoil;
        EXPECT_EQ(second.matches, sound) << c.what << ": paid " << second.paidFare << ", route "
                                         << second.measuredMetres << " m at " << second.expectedFare;
        EXPECT_EQ(check.mismatches(), sound ? 0 : 1) << c.what;
        if (!sound) continue;
        // The fresh measure is the game's own fare route, to the decimetre, for the sound game.
        EXPECT_NEAR(second.measuredMetres, s.ui.fare->pathLength, 0.1f);
        EXPECT_GT(second.measuredMetres, 50.f);
        EXPECT_EQ(second.expectedFare, second.paidFare);

        JsonValue report = JsonValue::Object();
        ledger.Fill(report);
        const nlohmann::json filled = nlohmann::json::parse(report.Dump()).at("fare_check");
        EXPECT_EQ(filled.at("mismatches"), 0);
        EXPECT_EQ(filled.at("checked"), 2);
        ASSERT_EQ(filled.at("rides").size(), 2u);
        const nlohmann::json& entry = filled.at("rides").at(1);
        for (const char* member : {"pick_up", "destination"})
            EXPECT_EQ(entry.at(member).size(), 3u) << member;
        EXPECT_NEAR(entry.at("measured_km").get<double>(), second.measuredMetres / 1000.f, 1e-4);
        EXPECT_EQ(entry.at("expected_fare"), paid);
        EXPECT_EQ(entry.at("paid_fare"), paid);
    }
}

}  // namespace
}  // namespace narik
