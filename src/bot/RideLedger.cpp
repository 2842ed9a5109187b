/*
 * Turns the game's visible state into running totals by comparing each frame with the one before.
 * Observe reads the wallet, the services, the order flags and the stored counters at the end of a
 * frame; Fill later writes what was gathered into the report, together with a few figures read at
 * that moment. Scene components are held through Ref and searched for again when gone, while the
 * totals live in the ledger and so carry on across scenes. A first reading of the stored counters
 * serves as a baseline, so rides from an earlier run are not counted.
 */
#include "bot/RideLedger.h"

#include <cmath>
#include <memory>

#include "core/GameManager.h"
#include "core/StoreKeys.h"
#include "motorcycle/BensinMotor.h"
#include "motorcycle/MotorcycleCollider.h"
#include "orders/DistanceToPrice.h"
#include "orders/Kiv_OrderManager.h"
#include "orders/RandomizeNPCChar.h"
#include "orders/RideHistoryEntry.h"
#include "platform/app/JsonValue.h"
#include "platform/app/RunReport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/StaminaPlayer.h"
#include "services/BankManager.h"
#include "services/BengkelManager.h"
#include "services/KosManager.h"
#include "services/WartegManager.h"
#include "traffic/CarSpawner.h"

namespace narik {

namespace {
// A scene without the order app is searched again this often (real seconds), not every frame.
constexpr double kSearchInterval = 1.0;
}  // namespace

RideLedger::RideLedger(Engine& engine) : engine_(engine) {}

RideLedger& RideLedger::Install(Engine& engine) {
    // The service registry owns the ledger, and both callbacks below hold a plain reference to it,
    // so it has to stay registered for as long as they can be called.
    RideLedger& ledger = engine.services().Provide<RideLedger>(std::make_unique<RideLedger>(engine));
    engine.AddStageHandler(FrameStage::EndOfFrame, [&ledger] { ledger.Observe(); });
    // Looked up once: a RunReport provided after this call gets no section from the ledger.
    if (RunReport* report = engine.service<RunReport>())
        report->AddSection([&ledger](JsonValue& out) { ledger.Fill(out); });
    return ledger;
}

KeyValueStore* RideLedger::store() const { return engine_.service<KeyValueStore>(); }

// Returns the order manager already held, or searches for one at most once per kSearchInterval of
// unscaled time. Null means none is known this frame, and Observe then skips the order checks.
Kiv_OrderManager* RideLedger::FindOrders() {
    if (Kiv_OrderManager* found = orders_.get()) return found;
    const double now = engine_.time().unscaledTime;
    if (now < nextSearchAt_) return nullptr;
    nextSearchAt_ = now + kSearchInterval;
    auto all = engine_.FindObjectsOfType<Kiv_OrderManager>(true);
    if (all.empty()) return nullptr;
    Kiv_OrderManager* found = all.front();
    orders_ = found->RefAs<Kiv_OrderManager>();
    // A newly found manager starts with no remembered flags, so an offer already showing counts as
    // new. With the counters at -1, WatchCounters takes its next reading as the baseline.
    offered_ = accepted_ = acceptedThisOrder_ = rejectPressed_ = false;
    finishedCounter_ = cancelledCounter_ = -1;
    if (found->tolakButton)
        if (Button* reject = found->tolakButton->GetComponent<Button>())
            reject->onClick.AddListener(this, "RideLedger", [this] {
                // offered_ and accepted_ hold what the last Observe saw. The press is only
                // remembered here; WatchOrder counts the rejection once the offer has gone.
                if (offered_ && !accepted_) rejectPressed_ = true;
            });
    return found;
}

// The wallet is read first because the log line and the fare check use moneyNow_. Wallet, tank and
// service figures are kept up even in a scene without an order manager.
void RideLedger::Observe() {
    if (GameManager* wallet = GameManager::Instance) {
        // Taken once, on the first frame with a wallet, and never moved: the balance in Fill is
        // worked out from this amount.
        if (!moneyStart_) moneyStart_ = wallet->Money();
        moneyNow_ = wallet->Money();
    }
    LogBooksWhenChanged();
    WatchVitals();
    WatchServices();
    Kiv_OrderManager* orders = FindOrders();
    if (!orders) return;
    WatchOrder(*orders);
    if (const KeyValueStore* s = store()) WatchCounters(*orders, *s);
    fareCheck_.Observe(*orders, store(), engine_.service<NavMesh>(), moneyNow_);
}

void RideLedger::LogBooksWhenChanged() {
    if (!moneyNow_) return;
    const KeyValueStore* s = store();
    const Kiv_OrderManager* orders = orders_.get();
    // orders_ is what an earlier frame found, since FindOrders runs after this. Until there is
    // one, the default history key is used.
    const int history = s ? s->GetInt(orders ? orders->historyKey : std::string(keys::kJumlahHistory), 0) : 0;
    if (loggedMoney_ == moneyNow_ && loggedHistory_ == history) return;
    loggedMoney_ = moneyNow_;
    loggedHistory_ = history;
    Log::Info("Ledger: money " + std::to_string(*moneyNow_) + ", history " + std::to_string(history) +
              " at " + std::to_string(engine_.time().unscaledTime) + " s of frames");
}

void RideLedger::WatchVitals() {
    const double now = engine_.time().unscaledTime;
    // Tank and stamina share one timer, so while either is missing the search repeats once per
    // interval, but only for the missing one.
    if ((!tank_ || !stamina_) && now >= nextVitalsSearchAt_) {
        nextVitalsSearchAt_ = now + kSearchInterval;
        if (!tank_)
            if (BensinMotor* found = engine_.FindObjectOfType<BensinMotor>(true)) {
                tank_ = found->RefAs<BensinMotor>();
                // What the tank had already taken when found is the baseline, not spending. Found
                // at 5000 and later showing 8000, it adds 3000 to spentFuel_.
                tankPaidSeen_ = found->d_TotalBayar;
            }
        if (!stamina_)
            if (StaminaPlayer* found = engine_.FindObjectOfType<StaminaPlayer>(true))
                stamina_ = found->RefAs<StaminaPlayer>();
    }
    if (BensinMotor* tank = tank_.get()) {
        spentFuel_ += tank->d_TotalBayar - tankPaidSeen_;
        tankPaidSeen_ = tank->d_TotalBayar;
        fuel_ = tank->currentBensin;
        // A negative fuelLowest_ means no reading yet, so the first one is taken whatever it is.
        if (fuelLowest_ < 0.f || fuel_ < fuelLowest_) fuelLowest_ = fuel_;
    }
    if (StaminaPlayer* stamina = stamina_.get()) staminaNow_ = stamina->currentStamina;
}

// Adds the growth of a component's counter since the last look. Readings of 20000 and then 35000
// bring total to 35000; a new component showing 5000 is measured from zero and makes it 40000. A
// null component leaves everything as it was.
void RideLedger::Tally::See(Component* from, std::int64_t now) {
    if (!from) return;
    if (source.get() != from) {
        source = from->RefAs<Component>();
        seen = 0;  // a component of a new scene counts from nothing
    }
    total += now - seen;
    seen = now;
}

// Bank, boarding house and workshop are reached through the GameManager, so without one their
// tallies stand still. The warteg is searched for in the scene on its own timer.
void RideLedger::WatchServices() {
    GameManager* game = GameManager::Instance;
    if (BankManager* bank = game ? game->bankManager : nullptr) {
        loans_.See(bank, bank->d_TotalPinjaman);
        bankRepaid_.See(bank, bank->d_TotalBayarTagihan);
        deposited_.See(bank, bank->d_TotalDitabung);
        withdrawn_.See(bank, bank->d_TotalDitarik);
    }
    if (KosManager* kos = game ? game->kosManager : nullptr) rent_.See(kos, kos->d_TotalBayar);
    if (BengkelManager* bengkel = game ? game->bengkelManager : nullptr)
        workshop_.See(bengkel, bengkel->d_TotalBayar);
    const double now = engine_.time().unscaledTime;
    if (!warteg_ && now >= nextServicesSearchAt_) {
        nextServicesSearchAt_ = now + kSearchInterval;
        if (WartegManager* found = engine_.FindObjectOfType<WartegManager>(true))
            warteg_ = found->RefAs<Component>();
    }
    // The cast holds because warteg_ is only ever set from a WartegManager, a few lines up.
    if (auto* warteg = static_cast<WartegManager*>(warteg_.get())) food_.See(warteg, warteg->d_TotalBayar);
}

std::int64_t RideLedger::spentTotal() const {
    // Loans are left out here and counted in receivedTotal, so the two sums cover opposite
    // directions of the wallet.
    return spentFuel_ + food_.total + rent_.total + workshop_.total + bankRepaid_.total + deposited_.total;
}

std::int64_t RideLedger::receivedTotal() const { return loans_.total + withdrawn_.total; }

// Counts changes of the flags, not their state: an offer that stays up for 100 frames is one
// offer. Acceptance is tested before the end of the offer, so an offer that is taken and cleared
// within the same frame is not booked as expired.
void RideLedger::WatchOrder(Kiv_OrderManager& orders) {
    if (orders.dapatOrderan && !offered_) {
        ++counts_.offered;
        acceptedThisOrder_ = false;
        rejectPressed_ = false;
    }
    if (orders.orderanDiterima && !accepted_) {
        ++counts_.accepted;
        acceptedThisOrder_ = true;
    }
    // The offer was up last frame and is gone now without having been accepted: a remembered press
    // makes it a rejection, otherwise it ran out.
    if (!orders.dapatOrderan && offered_ && !acceptedThisOrder_) {
        if (rejectPressed_)
            ++counts_.rejected;
        else
            ++counts_.expired;
    }
    // A crash takes points off the ride's crash score; the score is reset once the ride is rated.
    if (acceptedThisOrder_ && lastCrashScore_ >= 0.f && orders.d_CrashingScore < lastCrashScore_) ++crashes_;
    // Stored after the comparison above. Any drop between two frames is one crash, whatever its
    // size: 100, 90, 90, 70 makes two.
    lastCrashScore_ = orders.d_CrashingScore;
    offered_ = orders.dapatOrderan;
    accepted_ = orders.orderanDiterima;
}

// Finds finished and cancelled orders by the growth of the stored counters. A first reading of 12
// only sets the baseline; 13 on a later frame records one ride. A counter that has gone down adds
// nothing and becomes the new baseline.
void RideLedger::WatchCounters(const Kiv_OrderManager& orders, const KeyValueStore& store) {
    const int finished = store.GetInt(orders.orderSelesaiKey, 0);
    const int cancelled = store.GetInt(orders.orderBatalKey, 0);
    if (cancelledCounter_ >= 0 && cancelled > cancelledCounter_)
        counts_.cancelled += cancelled - cancelledCounter_;
    if (finishedCounter_ >= 0 && finished > finishedCounter_) {
        // Should the counter jump by more than one in a frame, each step adds a ride, all filled
        // from the same current order data.
        for (int i = finishedCounter_; i < finished; ++i) {
            Ride ride;
            if (orders.randomNPC && orders.randomNPC->namaPenumpang)
                ride.customer = orders.randomNPC->namaPenumpang->text;
            if (orders.distanceToPrice) {
                ride.routeMetres = orders.distanceToPrice->pathLength;
                ride.fare = format::TruncateToInt(orders.distanceToPrice->price);
            }
            // The values of the frame before the finish: the rating may reset them as it is given.
            ride.rideSeconds = lastRideSeconds_;
            ride.crashScore = lastCrashScoreBeforeFinish_;
            // The history key holds a count, so the newest entry is one below it: 5 stored entries
            // give index 4, and none gives -1.
            ride.historyIndex = store.GetInt(orders.historyKey, 0) - 1;
            rides_.push_back(ride);
            ++counts_.finished;
        }
    }
    finishedCounter_ = finished;
    cancelledCounter_ = cancelled;
    // Saved after the loop, so a ride recorded above gets the time and score of the previous
    // frame.
    lastRideSeconds_ = orders.d_DeliveryTime;
    lastCrashScoreBeforeFinish_ = orders.d_CrashingScore;
}

std::int64_t RideLedger::faresPaid() const {
    std::int64_t total = 0;
    // Summed in 64 bits, though a single fare is an int.
    for (const Ride& r : rides_) total += r.fare;
    return total;
}

// Writes the report from the totals and changes nothing in the ledger. A figure that was never
// seen goes in as an empty JsonValue, so it can be told from a real zero.
void RideLedger::Fill(JsonValue& report) const {
    JsonValue counts = JsonValue::Object();
    counts.Set("offered", counts_.offered);
    counts.Set("accepted", counts_.accepted);
    counts.Set("expired", counts_.expired);
    counts.Set("rejected", counts_.rejected);
    counts.Set("cancelled", counts_.cancelled);
    counts.Set("finished", counts_.finished);
    report.Set("orders", counts);
    report.Set("money_start", moneyStart_ ? JsonValue(*moneyStart_) : JsonValue());
    report.Set("money_end", moneyNow_ ? JsonValue(*moneyNow_) : JsonValue());
    report.Set("fares_paid", faresPaid());
    // The motorcycle's own count of its crashes when it is in the scene; else the rides' crash-score drops.
    const MotorcycleCollider* motor = engine_.FindObjectOfType<MotorcycleCollider>(true);
    report.Set("crashes", motor ? motor->crashes() : crashes_);
    if (motor) report.Set("hits", motor->hits());
    // Rounds to the nearest hundredth: 3.14159 becomes 314.159, then 314, then 3.14.
    const auto twoDecimals = [](float v) {
        return JsonValue(static_cast<double>(std::round(v * 100.f) / 100.f));
    };
    report.Set("fuel", fuel_ >= 0.f ? twoDecimals(fuel_) : JsonValue());
    report.Set("fuel_lowest", fuelLowest_ >= 0.f ? twoDecimals(fuelLowest_) : JsonValue());
    report.Set("stamina", staminaNow_ >= 0.f ? twoDecimals(staminaNow_) : JsonValue());
    JsonValue spent = JsonValue::Object();
    spent.Set("fuel", spentFuel_);
    spent.Set("food", food_.total);
    spent.Set("rent", rent_.total);
    spent.Set("workshop", workshop_.total);
    spent.Set("bank", bankRepaid_.total);
    spent.Set("savings_deposited", deposited_.total);
    report.Set("spent", spent);
    JsonValue received = JsonValue::Object();
    received.Set("loan", loans_.total);
    received.Set("savings_withdrawn", withdrawn_.total);
    report.Set("received", received);
    // The books by kind: what came in and what went out, and whether they explain the wallet to
    // the rupiah.
    JsonValue in = JsonValue::Object();
    in.Set("fares", faresPaid());
    in.Set("loan", loans_.total);
    in.Set("savings_withdrawn", withdrawn_.total);
    JsonValue books = JsonValue::Object();
    books.Set("in", in);
    books.Set("out", spent);
    // Starting at 50000 with 20000 in fares and 5000 spent on food, the wallet must hold exactly
    // 65000. The member is left out when no wallet was seen, as there is nothing to compare.
    if (moneyStart_ && moneyNow_)
        books.Set("balanced", static_cast<std::int64_t>(*moneyNow_) ==
                                  *moneyStart_ + faresPaid() + receivedTotal() - spentTotal());
    report.Set("books", books);
    // A count already in the report is kept; zero is only the fallback.
    if (!report.Has("stuck")) report.Set("stuck", 0);

    const KeyValueStore* s = store();
    const Kiv_OrderManager* orders = orders_.get();
    const std::string historyKey = orders ? orders->historyKey : std::string(keys::kJumlahHistory);
    const int entries = s ? s->GetInt(historyKey, 0) : 0;
    report.Set("history_entries", entries);
    std::int64_t rated = 0;
    std::int64_t stars = 0;
    if (s)
        RideHistoryEntry::ForEachStoredRating(*s, entries, [&](int, int rating) {
            // Entries without a positive rating stay out of both sum and count, so 5, 0 and 4
            // average 4.5 rather than 3.
            if (rating <= 0) return;
            ++rated;
            stars += rating;
        });
    report.Set("average_rating",
               rated > 0 ? JsonValue(static_cast<double>(stars) / static_cast<double>(rated)) : JsonValue());

    JsonValue rides = JsonValue::Array();
    for (const Ride& r : rides_) {
        JsonValue ride = JsonValue::Object();
        RideHistoryEntry entry;
        // Rating and review are read from the store now, not when the ride finished. Without a
        // store or an index the entry keeps its defaults, and the name falls back to the one noted
        // at the finish.
        if (s && r.historyIndex >= 0) entry = RideHistoryEntry::Load(*s, r.historyIndex);
        ride.Set("customer", !entry.nama.empty() ? entry.nama : r.customer);
        ride.Set("route_m", static_cast<double>(std::round(r.routeMetres * 10.f) / 10.f));
        ride.Set("fare", r.fare);
        ride.Set("ride_seconds", static_cast<double>(std::round(r.rideSeconds * 100.f) / 100.f));
        ride.Set("crash_score", r.crashScore);
        ride.Set("rating", entry.rating > 0 ? JsonValue(entry.rating) : JsonValue());
        ride.Set("review", entry.review);
        rides.Push(ride);
    }
    report.Set("rides", rides);
    fareCheck_.Fill(report);
    FillTraffic(report);
}

// Adds the traffic member only when the scene has a spawner at the time of the report.
void RideLedger::FillTraffic(JsonValue& report) const {
    const CarSpawner* spawner = engine_.FindObjectOfType<CarSpawner>(true);
    if (!spawner) return;
    const CarSpawner::Figures& f = spawner->figures();
    JsonValue traffic = JsonValue::Object();
    traffic.Set("cars_made", static_cast<int>(spawner->made()));
    traffic.Set("cars_placed", f.placed);
    traffic.Set("cars_recycled", f.recycled);
    traffic.Set("longest_still_s", static_cast<double>(std::round(f.longestStill * 100.f) / 100.f));
    traffic.Set("longest_still_away_from_red_s",
                static_cast<double>(std::round(f.longestStillAwayFromRed * 100.f) / 100.f));
    traffic.Set("seen_inside_building", f.seenInsideBuilding);
    report.Set("traffic", traffic);
}

}  // namespace narik
