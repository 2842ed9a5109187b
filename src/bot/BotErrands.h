#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bot/AdvertRewards.h"
#include "bot/BotRoom.h"
#include "bot/LifeNeeds.h"
#include "platform/math/Vec.h"

namespace narik {

class BotHands;
class Button;
class Engine;
class GameObject;
class JsonValue;
class NaikMotor;
class Transform;

// The autopilot's life between orders, played through the screen and the controls as a player
// plays it: rides to the food stall and eats when the stamina runs low in the day, rides home,
// walks in through the door, sleeps and walks back out at night or when worn out, pays the
// landlady when the rent falls due (by her advert when the wallet is short), has the motorcycle
// serviced at the workshop when a condition value runs low, repays the bank's bill once the wallet
// can spare it, and borrows only with the tank low and too little money for a litre.
class BotErrands {
  public:
    // What the riding code lends an errand: ride a route to its end, true once stopped there; and
    // start a new trip (a new route from where the motorcycle is).
    struct Riding {
        std::function<bool(const std::vector<Vec3>&)> rideTo;
        std::function<void()> newTrip;
    };
    // The street's rider and motorcycle, as the riding code found them.
    struct Street {
        NaikMotor& rider;
        Transform& motor;
        Vec3 motorVelocity;
    };

    BotErrands(Engine& engine, BotHands& hands, Riding riding);

    // First thing every frame, in every scene: watches what the adverts gave back, and plays the
    // room when the player is in it. True while in the room (there is no motorcycle there).
    bool Tick();
    // Between orders: starts the errand that is due, if any. True when one started. With the pumps
    // due (`fuelDue`, as the riding code judges it) the tank comes first.
    bool Begin(const Street& street, bool fuelDue);
    // One frame of the errand; false once it is over (done or given up) with the rider mounted or
    // on foot beside the motorcycle.
    bool Step(const Street& street);
    // A pressing errand is due once the tank is filled: the pumps first, then the errand, and no
    // order between them. As of the last look between orders.
    bool waitingForFuel() const { return waitingForFuel_; }
    // Still riding there on an errand that can wait: an order offered now may be taken instead.
    bool CanWaitForAnOrder() const { return leg_ == Leg::Ride && !pressing_; }
    // Left for an order; the errand is looked at again after it.
    void Abandon();

    // On foot on the way to or from a place: the walker's pace judges being stuck, not the
    // parked motorcycle's.
    bool walking() const { return leg_ == Leg::WalkIn || leg_ == Leg::WalkBack; }
    Vec3 walkVelocity() const { return walkVelocity_; }
    // At a place's counter or its panel, or going through the door: not stuck.
    bool excused() const { return leg_ == Leg::Counter || leg_ == Leg::Door || leg_ == Leg::GetOff; }
    void Fill(JsonValue& out) const;

    int meals() const { return meals_; }
    int dishes() const { return dishes_; }
    int sleeps() const { return room_.sleeps(); }
    int rentPaid() const { return rentPaid_; }
    int workshopVisits() const { return services_; }
    int repairs() const { return repairs_; }
    int givenUp() const { return givenUp_; }

  private:
    using Errand = LifeNeeds::Errand;
    enum class Leg { Idle, Ride, GetOff, WalkIn, Counter, Door, WalkBack, RideOut };
    struct Place {
        const char* tag;     // the place's area
        const char* button;  // the button shown on foot in it
        const char* panel;
        const char* notice;  // its not-enough-money notice
    };
    static Place PlaceOf(Errand errand);
    static const char* Name(Errand errand);
    static const char* LegName(Leg leg);

    void DismissNotices();
    bool PlanRide(const Street& street);
    void PlanWalkIn(const Street& street);
    void Go(Leg leg);
    void GiveUp(const char* why);
    void Finish();

    void Ride(const Street& street);
    void GetOff(const Street& street);
    void WalkIn(const Street& street);
    void Counter();
    void WalkBack(const Street& street);
    void RideOut(const Street& street);
    // Walks the stick along `walk_`; false when the walk has taken too long.
    bool WalkAlong(Vec3 from);

    // The place's panel: each returns true once its business there is done.
    bool ServeWarteg();
    bool ServeKos();
    bool ServeBank();
    bool ServeBengkel();
    bool ClosePanel();
    bool TypeAmount(const char* field, int amount);

    GameObject* Shown(const char* name) const;
    bool TapNamed(const char* name);
    Button* Within(const char* panel, const char* name) const;
    int Money() const;

    Engine& engine_;
    BotHands& hands_;
    Riding riding_;
    BotRoom room_;
    AdvertRewards rewards_;

    Errand errand_ = Errand::None;
    bool pressing_ = false;
    bool waitingForFuel_ = false;
    Leg leg_ = Leg::Idle;
    float inLeg_ = 0.f;  // game seconds
    double nextLookAt_ = 0.0;
    double retryAt_[7] = {};  // per errand: game time before a failed one is tried again
    std::vector<Vec3> route_;
    std::vector<Vec3> walk_;
    std::size_t walkNext_ = 0;
    Vec3 walkedFrom_;
    Vec3 walkVelocity_;
    Vec3 lastWalker_;
    bool haveWalker_ = false;
    // At the counter.
    bool panelSeen_ = false;
    int moneyAtCounter_ = 0;
    float staminaAtCounter_ = 0.f;
    int tries_ = 0;
    bool done_ = false;
    bool achieved_ = false;  // the errand's business was done at the counter
    bool typed_ = false;

    // What the errands did, for the run report.
    int meals_ = 0;
    int dishes_ = 0;
    int rentPaid_ = 0;
    int rentByAdvert_ = 0;
    long long rentAdvertRupiah_ = 0;
    int services_ = 0;
    int repairs_ = 0;
    int loans_ = 0;
    int billsRepaid_ = 0;
    int homeVisits_ = 0;
    int givenUp_ = 0;
};

}  // namespace narik
