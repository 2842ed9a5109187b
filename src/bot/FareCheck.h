#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vec.h"

namespace narik {

class JsonValue;
class KeyValueStore;
class Kiv_OrderManager;
class NavMesh;

// Checks the fare of every finished ride on its own, as an inspector with the town's map would:
// it notes where the customer was put when the offer came and where the ride set them down,
// measures the road route between the two afresh on the navigation mesh, prices that at 15000
// rupiah a kilometre in whole hundreds and sets it against what the wallet gained at the finish.
// It never reads the order's own route or its measured length, so a fare from another order's
// route, a stale route or a wrong rate shows as a mismatch.
class FareCheck {
  public:
    // Route ends are taken to the mesh point nearest them within this reach, over every area, as
    // the order's route is.
    static constexpr float kRouteEndReach = 25.f;
    // Metres a route measured from the same two points may honestly differ by (the mesh snapping
    // in single precision); the customer's own movement while the offer is priced comes on top.
    static constexpr float kMeasureSlackMetres = 0.5f;

    struct Ride {
        std::string customer;
        Vec3 pickUp;       // where the customer was put when the offer came
        Vec3 destination;  // where the ride set them down
        bool seenOffered = false;
        bool measured = false;       // a route between the two was found
        bool routeComplete = false;  // and it reaches the destination
        float measuredMetres = 0.f;
        // How far the customer moved from the pick-up point while the offer was being priced.
        float pickUpDriftMetres = 0.f;
        float slackMetres = 0.f;
        int expectedFare = 0;
        int lowestFare = 0;  // the fares of routes shorter and longer by the slack
        int highestFare = 0;
        int paidFare = 0;  // what the wallet gained in the frame the ride was finished
        bool matches = false;
        std::string fault;  // why it does not match, empty when it does
    };

    // One look at the game, at the end of a frame. `money` is the wallet, none without one.
    void Observe(const Kiv_OrderManager& orders, const KeyValueStore* store, const NavMesh* nav,
                 std::optional<int> money);
    // Adds "fare_check": one entry per finished ride and the count of those that do not match.
    void Fill(JsonValue& report) const;

    const std::vector<Ride>& rides() const { return rides_; }
    int mismatches() const;

    // The tariff: metres / 1000 × 15000 rounded to the rupiah, then to whole hundreds, both halves
    // to even, in single precision.
    static int FareFor(float metres);
    // The road route between two points on the mesh, measured along its corners; false when an end
    // is beyond reach of the mesh or no route joins them.
    static bool MeasureRoute(const NavMesh& nav, Vec3 from, Vec3 to, float& metres, bool& complete);

  private:
    struct Pending {
        std::string customer;
        Vec3 pickUp;
        float drift = 0.f;
        bool priced = false;
        std::optional<Vec3> destination;
    };
    void StartOrder(const Kiv_OrderManager& orders);
    void WatchPricing(const Kiv_OrderManager& orders);
    void Finish(const Kiv_OrderManager& orders, const NavMesh* nav, int paid);
    void Forget();

    const Kiv_OrderManager* seenOrders_ = nullptr;
    std::optional<Pending> pending_;
    std::vector<Ride> rides_;
    bool wasOffered_ = false;
    bool wasAccepted_ = false;
    int finishedCounter_ = -1;
    std::optional<int> lastMoney_;
};

}  // namespace narik
