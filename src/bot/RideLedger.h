#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bot/FareCheck.h"
#include "platform/engine/Ref.h"

namespace narik {

class BensinMotor;
class Component;
class Engine;
class JsonValue;
class KeyValueStore;
class Kiv_OrderManager;
class StaminaPlayer;

// Keeps the books of a run as a player could keep them, watching the order app's flags, the
// wallet and the store once a frame: orders offered, accepted, let expire, rejected, cancelled and
// finished, the money at the start and now, the fares paid, the crashes of the rides and one line
// per finished ride; the fuel in the tank, the stamina and the rupiah spent at the services. It fills
// the order members of the run report, with or without the bot.
class RideLedger {
  public:
    struct Ride {
        std::string customer;
        float routeMetres = 0.f;
        int fare = 0;
        float rideSeconds = 0.f;
        float crashScore = 0.f;
        int historyIndex = -1;  // the ride's entry in the stored history, -1 when none was added
    };
    struct OrderCounts {
        int offered = 0;
        int accepted = 0;
        int expired = 0;
        int rejected = 0;
        int cancelled = 0;
        int finished = 0;
    };

    explicit RideLedger(Engine& engine);
    // Provides the ledger as a service, looks at the game at the end of every frame and, when a run
    // report is installed, adds its members to it.
    static RideLedger& Install(Engine& engine);

    void Observe();
    void Fill(JsonValue& report) const;

    const OrderCounts& orders() const { return counts_; }
    const std::vector<Ride>& rides() const { return rides_; }
    int crashes() const { return crashes_; }
    // Every finished ride's fare against its own pick-up -> destination route, measured afresh.
    const FareCheck& fareCheck() const { return fareCheck_; }
    bool walletSeen() const { return moneyStart_.has_value(); }
    // -1 before the wallet was seen (a wallet may also hold a negative amount: see walletSeen).
    int moneyStart() const { return moneyStart_.value_or(-1); }
    int moneyNow() const { return moneyNow_.value_or(-1); }
    std::int64_t faresPaid() const;
    std::int64_t spentOnFuel() const { return spentFuel_; }
    // Every rupiah spent at a service, whatever its kind (savings deposited count as spent).
    std::int64_t spentTotal() const;
    // Every rupiah a service paid out (loans, savings withdrawn).
    std::int64_t receivedTotal() const;

  private:
    Kiv_OrderManager* FindOrders();
    void WatchOrder(Kiv_OrderManager& orders);
    void WatchCounters(const Kiv_OrderManager& orders, const KeyValueStore& store);
    KeyValueStore* store() const;
    // The traffic pool's figures: cars made, placed and recycled, the longest a car stood still.
    void FillTraffic(JsonValue& report) const;
    // The tank and the stamina of the scene, when it has them; searched for as the orders are.
    void WatchVitals();
    // One log line whenever the money or the stored ride count changes, stamped with the frame clock
    // the store flushes by, so a run killed from outside can be checked against what its save kept.
    void LogBooksWhenChanged();

    // A rupiah counter of one scene's service component: grows only, restarts with a new scene.
    struct Tally {
        Ref<Component> source;
        std::int64_t seen = 0;
        std::int64_t total = 0;
        void See(Component* from, std::int64_t now);
    };
    // The money the services moved: food, rent, workshop, bank repayments, deposits; loans, withdrawals.
    void WatchServices();
    Tally food_, rent_, workshop_, bankRepaid_, deposited_, loans_, withdrawn_;
    Ref<Component> warteg_;
    double nextServicesSearchAt_ = 0.0;

    Ref<BensinMotor> tank_;
    Ref<StaminaPlayer> stamina_;
    double nextVitalsSearchAt_ = 0.0;
    long long tankPaidSeen_ = 0;  // what the current tank had taken when last looked at
    std::int64_t spentFuel_ = 0;
    float fuel_ = -1.f;
    float fuelLowest_ = -1.f;
    float staminaNow_ = -1.f;

    FareCheck fareCheck_;

    Engine& engine_;
    Ref<Kiv_OrderManager> orders_;
    double nextSearchAt_ = 0.0;
    OrderCounts counts_;
    std::vector<Ride> rides_;
    int crashes_ = 0;
    std::optional<int> moneyStart_;
    std::optional<int> moneyNow_;
    std::optional<int> loggedMoney_;
    int loggedHistory_ = -1;
    // What the last frame showed.
    bool offered_ = false;
    bool accepted_ = false;
    bool acceptedThisOrder_ = false;
    bool rejectPressed_ = false;
    float lastCrashScore_ = -1.f;
    float lastRideSeconds_ = 0.f;
    float lastCrashScoreBeforeFinish_ = 0.f;
    int finishedCounter_ = -1;
    int cancelledCounter_ = -1;
};

}  // namespace narik
