/*
 * Each frame's Observe compares the order's flags, the stored finish counter and the wallet with
 * the values kept from the previous look, and acts on the changes. A new offer opens a pending
 * record, later frames fill in its drift, name and destination, and a rise in the counter closes
 * it into a Ride with a verdict. It has to be called every frame, since a change missed between
 * looks cannot be recovered. Fill only reads the rides gathered so far.
 */
#include "bot/FareCheck.h"

#include <algorithm>
#include <cmath>

#include "orders/Kiv_OrderManager.h"
#include "orders/RandomizeNPCChar.h"
#include "platform/app/JsonValue.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/nav/NavMesh.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"

namespace narik {

namespace {

// The tariff as the game advertises it: this many rupiah for a kilometre, paid in whole hundreds.
constexpr float kRupiahPerKilometre = 15000.f;
constexpr float kMetresPerKilometre = 1000.f;
constexpr float kFareStep = 100.f;

// Rounds to two decimals in double, so single-precision noise does not reach the report.
JsonValue Point(Vec3 p) {
    JsonValue out = JsonValue::Array();
    for (float v : {p.x, p.y, p.z}) out.Push(JsonValue(std::round(static_cast<double>(v) * 100.0) / 100.0));
    return out;
}

}  // namespace

int FareCheck::FareFor(float metres) {
    // std::nearbyint rounds in the default mode: to the nearest, halves to even.
    const float rupiah = std::nearbyint(metres / kMetresPerKilometre * kRupiahPerKilometre);
    // 1234 m gives 18510 rupiah, 185.1 hundreds, so 18500. Ties go to the even hundred: 1230 m
    // gives 184.5 and so 18400, while 1250 m gives 187.5 and so 18800.
    return static_cast<int>(std::nearbyint(rupiah / kFareStep) * kFareStep);
}

bool FareCheck::MeasureRoute(const NavMesh& nav, Vec3 from, Vec3 to, float& metres, bool& complete) {
    NavMeshHit start, end;
    NavMeshPath route;
    if (!nav.SamplePosition(from, kRouteEndReach, NavMesh::kAllAreas, start) ||
        !nav.SamplePosition(to, kRouteEndReach, NavMesh::kAllAreas, end) ||
        !nav.CalculatePath(start.position, end.position, NavMesh::kAllAreas, route))
        return false;
    // The outputs are written only once a route is found. A partial route still returns true, with
    // `complete` false.
    metres = 0.f;
    for (std::size_t i = 1; i < route.corners.size(); ++i)
        metres += Vec3::Distance(route.corners[i - 1], route.corners[i]);
    complete = route.status == NavMeshPathStatus::PathComplete;
    return true;
}

// Drops what was remembered of one order manager so that another is not compared with it; the
// rides already judged stay.
void FareCheck::Forget() {
    pending_.reset();
    wasOffered_ = wasAccepted_ = false;
    finishedCounter_ = -1;
    lastMoney_.reset();
}

void FareCheck::StartOrder(const Kiv_OrderManager& orders) {
    pending_ = Pending{};
    if (orders.customer) pending_->pickUp = orders.customer->transform().position();
}

void FareCheck::WatchPricing(const Kiv_OrderManager& orders) {
    Pending& order = *pending_;
    // Drift stops growing once the price has been seen, so the customer's later movement does not
    // widen the slack.
    if (order.priced) return;
    // The customer is put above the road and drops onto it: the route is measured from wherever
    // they were in the moment before the card showed its fare.
    if (orders.customer)
        order.drift =
            std::max(order.drift, Vec3::Distance(orders.customer->transform().position(), order.pickUp));
    if (!orders.d_OrderPriced) return;
    order.priced = true;
    if (orders.randomNPC && orders.randomNPC->namaPenumpang)
        order.customer = orders.randomNPC->namaPenumpang->text;
}

void FareCheck::Observe(const Kiv_OrderManager& orders, const KeyValueStore* store, const NavMesh* nav,
                        std::optional<int> money) {
    if (seenOrders_ != &orders) {
        Forget();
        seenOrders_ = &orders;
    }
    if (orders.dapatOrderan && !wasOffered_) StartOrder(orders);
    if (pending_ && orders.dapatOrderan) {
        WatchPricing(orders);
        // Delivered: the order is still held but no longer under way. The customer gets off at the
        // destination marker.
        if (wasAccepted_ && !orders.orderanDiterima && orders.tujuanCustomer)
            pending_->destination = orders.tujuanCustomer->transform().position();
    }
    // Without a store the counter reads -1, and the first real reading after that only sets the
    // baseline, so rides finished earlier are not counted.
    const int finished = store ? store->GetInt(orders.orderSelesaiKey, 0) : -1;
    if (finishedCounter_ >= 0 && finished > finishedCounter_)
        Finish(orders, nav, money && lastMoney_ ? *money - *lastMoney_ : 0);
    // These must be updated last: the tests above need the previous frame's values, and the fare
    // paid is this frame's wallet less the last one's.
    finishedCounter_ = finished;
    lastMoney_ = money;
    wasOffered_ = orders.dapatOrderan;
    wasAccepted_ = orders.orderanDiterima;
}

void FareCheck::Finish(const Kiv_OrderManager& orders, const NavMesh* nav, int paid) {
    Ride ride;
    ride.paidFare = paid;
    if (!pending_) {
        ride.fault = "the offer was not seen";
        rides_.push_back(ride);
        return;
    }
    const Pending& order = *pending_;
    ride.seenOffered = true;
    ride.customer = order.customer;
    ride.pickUp = order.pickUp;
    ride.pickUpDriftMetres = order.drift;
    if (order.destination)
        ride.destination = *order.destination;
    else if (orders.tujuanCustomer)
        ride.destination = orders.tujuanCustomer->transform().position();
    // `order` refers into pending_, so everything needed from it has to be copied into the ride
    // before this reset.
    pending_.reset();
    if (!nav || !MeasureRoute(*nav, ride.pickUp, ride.destination, ride.measuredMetres, ride.routeComplete)) {
        ride.fault = "no route from the pick-up to the destination";
        rides_.push_back(ride);
        return;
    }
    ride.measured = true;
    // A start moved by d lengthens or shortens the route by up to about d; twice that, for a
    // nearest mesh point that moves with it.
    ride.slackMetres = kMeasureSlackMetres + 2.f * ride.pickUpDriftMetres;
    // With 1003 m measured and 1 m of slack, 1002 m costs 15000 and 1004 m costs 15100, so either
    // fare matches. Away from a rounding step all three fares are equal.
    ride.expectedFare = FareFor(ride.measuredMetres);
    ride.lowestFare = FareFor(std::max(0.f, ride.measuredMetres - ride.slackMetres));
    ride.highestFare = FareFor(ride.measuredMetres + ride.slackMetres);
    ride.matches = paid >= ride.lowestFare && paid <= ride.highestFare;
    if (!ride.matches) ride.fault = "the fare paid is not that of the route";
    rides_.push_back(ride);
}

// Rides that could not be measured count too, as their `matches` stays false.
int FareCheck::mismatches() const {
    return static_cast<int>(
        std::count_if(rides_.begin(), rides_.end(), [](const Ride& r) { return !r.matches; }));
}

void FareCheck::Fill(JsonValue& report) const {
    JsonValue rides = JsonValue::Array();
    for (const Ride& r : rides_) {
        JsonValue ride = JsonValue::Object();
        ride.Set("customer", r.customer);
        ride.Set("pick_up", r.seenOffered ? Point(r.pickUp) : JsonValue());
        ride.Set("destination", r.seenOffered ? Point(r.destination) : JsonValue());
        // Tenths of a metre over 10000 give kilometres to four decimals: 1234.56 m becomes 1.2346.
        ride.Set("measured_km",
                 r.measured ? JsonValue(std::round(static_cast<double>(r.measuredMetres) * 10.0) / 10000.0)
                            : JsonValue());
        ride.Set("route_complete", r.routeComplete);
        ride.Set("pick_up_drift_m", std::round(static_cast<double>(r.pickUpDriftMetres) * 1000.0) / 1000.0);
        ride.Set("slack_m", std::round(static_cast<double>(r.slackMetres) * 1000.0) / 1000.0);
        ride.Set("expected_fare", r.expectedFare);
        ride.Set("paid_fare", r.paidFare);
        ride.Set("matches", r.matches);
        if (!r.fault.empty()) ride.Set("fault", r.fault);
        rides.Push(ride);
    }
    JsonValue check = JsonValue::Object();
    check.Set("rides", rides);
    check.Set("checked", static_cast<int>(rides_.size()));
    check.Set("mismatches", mismatches());
    report.Set("fare_check", check);
}

}  // namespace narik
