#pragma once

#include <string>
#include <vector>

#include "bot/BotErrands.h"
#include "bot/BotHands.h"
#include "bot/LifeLog.h"
#include "bot/RouteDriver.h"
#include "bot/TrafficLightView.h"
#include "platform/engine/Ref.h"
#include "platform/math/Vec.h"
#include "platform/nav/NavPathSearch.h"

namespace narik {

class BensinMotor;
class Button;
class Engine;
class GameObject;
class Input;
class KehabisanBensinStamina;
class Kiv_OrderManager;
class MotorcycleMovement;
class NaikMotor;
class Rigidbody;
class StreetMap;
class WorldTime;
class Transform;

// The autopilot (`--autopilot`): plays the street as a player does, through the screen and the
// axes only. It walks to the motorcycle and gets on, opens the phone and switches the driver app
// online, accepts every order it is offered, rides to the live GPS route's end at the customer
// (along the streets the route runs beside, as a rider who knows the town) and stops for them to
// get on, rides to the destination and stops there, presses finish, and waits for the next order.
// With the tank getting low (between orders, or on the way to a customer) and the money for a
// litre, it rides to the filling station nearest by road, buys litres there with the station's
// quick buttons and pumps the rest; an offer on the way is taken while the tank holds out for a
// ride, and turned down otherwise.
// It reads only what a player sees or the components show: the app's flags, the route's corners,
// the street map, the fuel gauge and the wallet, its own rays and the motorcycle's speed.
class DriverBot {
  public:
    enum class Phase { Mount, GoOnline, AwaitOrder, ToCustomer, ToDestination, Finish, Refuel, Errand };

    explicit DriverBot(Engine& engine);
    // Provides the bot as a service and lets it play at the end of every frame, for every scene
    // that has the player, the motorcycle and the order app; adds its counts to the run report.
    static DriverBot& Install(Engine& engine);

    void Step();

    Phase phase() const { return phase_; }
    int stuckCount() const { return driver_.stuckCount(); }
    // Riding the GPS line itself rather than the streets beside it (after getting stuck on one).
    bool onGpsLine() const { return tripStuck_ % 2 == 1; }
    const RouteDriver& driver() const { return driver_; }
    static const char* PhaseName(Phase phase);
    int refuels() const { return refuels_; }
    const LifeLog& life() const { return life_; }
    const BotErrands& errands() const { return errands_; }

  private:
    struct Parts {
        Ref<NaikMotor> rider;
        Ref<MotorcycleMovement> motor;
        Ref<Kiv_OrderManager> orders;
        Ref<Rigidbody> motorBody;
        Ref<BensinMotor> tank;
        Ref<StreetMap> streetMap;
        Ref<WorldTime> clock;
    };
    bool FindParts();
    void WatchLife(bool advert);
    void Walk(NaikMotor& rider, Transform& motor);
    void GoOnline(Kiv_OrderManager& orders);
    void Ride(Kiv_OrderManager& orders, bool toCustomer);
    void Drive(const std::vector<Vec3>& corners, bool stopAtEnd);
    // The GPS line runs wherever the ground is walkable, through yards and over kerbs; a rider keeps
    // to the streets it runs beside and leaves them only for the last stretch to the door. The
    // street route to the GPS route's end, re-planned now and then, or the GPS route itself when
    // the streets go too far round or no street route is known yet.
    const std::vector<Vec3>& StreetRoute(const std::vector<Vec3>& gps);
    // What a trip along `gps` rides: the street route, or the GPS line itself after it got stuck
    // on the streets, where no lane route can be ridden from here.
    const std::vector<Vec3>& TripRoute(const std::vector<Vec3>& gps);
    // The keep-left route along the carriageways to the kerb by `end` and on to it, when the town's
    // street map is there and the rider is on a road; false otherwise.
    bool LaneRoute(Vec3 end);
    void AddDoorLeg(std::vector<Vec3>& route, Vec3 end) const;
    // Metres to where the rider stands for the red light ahead (a large number: none).
    float RedLightAhead(const Transform& motor);
    // In a lit crossing or its mouth, where backing out would pass the light's post again.
    bool NearLitCrossing(const Transform& motor) const;
    // A street route is searched a few hundred steps a frame, so a route across town never costs
    // one frame more than its share: first along the streets to the kerb nearest the end, then
    // over any ground from there to the door.
    void BeginStreetSearch(Vec3 at, Vec3 end);
    void ContinueStreetSearch(const std::vector<Vec3>& gps);
    void EndStreetSearch(bool found, const std::vector<Vec3>& gps);
    // The tank is below that share of full and the wallet holds a litre's price.
    bool NeedsFuel(float belowShare) const;
    // The tank holds out for the order taken: the way to its customer and the ride.
    bool FuelLastsForOrder(const Kiv_OrderManager& orders) const;
    // Plans the way to the filling station's zone nearest by road; false when there is none to go
    // to (or, when `nearbyOnly`, none close by).
    bool PlanToStation(bool nearbyOnly);
    void Refuel();
    void GiveUpRefuel(const char* why);
    void LeaveStation();
    void HoldStill();
    // An errand's ride: along the streets to the route's end; true once stopped there.
    bool RideErrand(const std::vector<Vec3>& route);
    BotErrands::Street Street() const;
    // An advert on screen, or the overlay while one comes up, takes every touch: the bot stops as a
    // player would, waits for the close button and taps it. True while it does.
    bool WatchAdvert();
    KehabisanBensinStamina* DryOverlay();
    void Enter(Phase phase);
    Button* FindButton(const std::string& name) const;

    Engine& engine_;
    Parts parts_;
    Phase phase_ = Phase::Mount;
    RouteDriver driver_;
    TrafficLightView lights_;
    double nextSearchAt_ = 0.0;
    float inPhase_ = 0.f;  // game seconds in the current phase
    BotHands hands_;
    BotErrands errands_;  // the life between orders: food, sleep, rent, the workshop, the bank
    float waitingAtEnd_ = 0.f;
    int stuckLogged_ = 0;
    std::vector<Vec3> streetRoute_;
    Vec3 streetRouteEnd_;
    float sinceStreetRoute_ = 1e9f;  // game seconds since the street route was planned
    std::vector<Vec3> laneRoute_;
    Vec3 laneRouteEnd_;
    float sinceLanePlan_ = 1e9f;
    // Stuck events this trip: each one swaps between the streets and the GPS line, as a rider
    // who got nowhere one way tries the other.
    int tripStuck_ = 0;
    NavPathSearch streetSearch_;
    enum class SearchLeg { Idle, Streets, Door } searchLeg_ = SearchLeg::Idle;
    std::vector<Vec3> searchedStreets_;
    Vec3 searchKerbside_;
    std::vector<Vec3> stationRoute_;
    double refuelAgainAt_ = 0.0;
    double nextNearbyLookAt_ = 0.0;  // game time before which a failed trip is not tried again
    bool boughtThisStop_ = false;
    bool pumpedThisStop_ = false;
    // Back out to the street once served, so the station's zone can be entered again next time.
    bool leavingStation_ = false;
    int refuels_ = 0;
    bool filledForOrder_ = false;  // the pumps came first for the order held
    LifeLog life_;
    Ref<KehabisanBensinStamina> dryOverlay_;
    double nextDryOverlaySearchAt_ = 0.0;
};

}  // namespace narik
