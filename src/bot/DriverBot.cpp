#include "bot/DriverBot.h"

#include <cmath>
#include <memory>

#include "ads/AdBackgroundPanel.h"
#include "bot/StreetMap.h"
#include "core/GameLayers.h"
#include "core/GameManager.h"
#include "motorcycle/BensinMotor.h"
#include "motorcycle/KehabisanBensinStamina.h"
#include "motorcycle/MotorcycleMovement.h"
#include "motorcycle/NaikMotor.h"
#include "orders/AnimasiHP.h"
#include "orders/DistanceToPrice.h"
#include "orders/Kiv_OrderManager.h"
#include "orders/PathGPS.h"
#include "platform/ads/HouseAdProvider.h"
#include "platform/app/JsonValue.h"
#include "platform/app/RunReport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "scenes/ads/HouseAdCards.h"
#include "world/WorldTime.h"

namespace narik {

namespace {

constexpr double kSearchInterval = 1.0;  // real seconds between looks for a scene's parts
// Stopped at the end of the route without the customer getting on or off: edge up to them.
constexpr float kEdgeUpAfter = 3.f;
constexpr float kEdgeUpRadius = 1.5f;
// Standing at the end of the route this long is waiting for the one getting on or off, not stuck.
constexpr float kBoardingSeconds = 10.f;
// The street route: planned again this often (game seconds) or when the GPS end moves this far,
// from a street point this close to the motorcycle to one this close to the end, and taken unless
// it is longer than the GPS route by this share plus these metres.
constexpr float kStreetRouteEvery = 1.f;
constexpr float kStreetRouteEndMoved = 2.f;
constexpr float kOnStreetRadius = 4.f;
constexpr float kStreetNearEndRadius = 30.f;
constexpr float kStreetDetourShare = 1.4f;
constexpr float kStreetDetourMetres = 60.f;
constexpr int kStreetSearchStepsPerFrame = 400;
// An end this far from the kerb the lane route stops at is ridden up to over any ground.
constexpr float kDoorLegMetres = 4.f;
constexpr float kLaneBendGrip = 5.f;  // m/s² of sideways grip the bends of a lane route are taken at
// On the lanes: the speed between crossings, and the speed a crossing is entered at, this many
// metres before it, and a car overtaken at; below the speed a blow throws the rider off at.
constexpr float kLaneCruiseSpeed = 16.f;
constexpr float kSafeSpeed = 10.5f;
constexpr float kCrossingSlowBefore = 5.f;
// On the lanes, metres either side of the way ahead watched for traffic and townspeople: the body's
// half width and a car's.
constexpr float kLaneCorridor = 1.3f;
// The mouth of a lit crossing, where its light's detection box lies across the lanes coming in.
constexpr float kLitMouthMetres = 6.f;

// Off to the station between orders below this share of a full tank, or below the second share
// when a station is this close by road (metres); on the way to a customer below the third share.
// The tank drains standing as well, so the wait for an order is the time to fill it; an offer that
// comes on the way is taken. A failed trip waits this long (game seconds).
constexpr float kRefuelBelow = 0.45f;
constexpr float kRefuelNearbyBelow = 0.75f;
constexpr float kStationNearbyMetres = 1e9f;
constexpr float kRefuelOnTheWayBelow = 0.25f;
// An order is taken on when the tank holds for the way to the customer and the ride at this pace
// (m/s, with the lights and the traffic), and this much to spare (game seconds); otherwise the
// pumps come first, before the customer is aboard.
constexpr float kTownPace = 4.f;
constexpr float kAnyRoom = 1.01f;  // a share of a full tank that any tank is below
constexpr float kFullEnough = 0.9f;
constexpr float kLastDropsBelow = 0.1f;
constexpr float kOrderSpareSeconds = 150.f;
constexpr double kNearbyLookSeconds = 2.0;  // game seconds between looks for a station close by
constexpr double kRefuelRetrySeconds = 60.0;
// Stopped this long at the station's spot without its panel coming up: the trip failed.
constexpr float kStationNoPanelSeconds = 4.f;
// The pump is worth starting for this much room and stopped this close to a full tank, units.
constexpr float kPumpWorthUnits = 5.f;
constexpr float kPumpFullMargin = 0.5f;
// The street is looked for this far round the station's spot when leaving it, metres.
constexpr float kStationExitRadius = 40.f;
constexpr float kStationExitSeconds = 15.f;

}  // namespace

DriverBot::DriverBot(Engine& engine)
    : engine_(engine),
      hands_(engine),
      errands_(engine, hands_,
               {[this](const std::vector<Vec3>& route) { return RideErrand(route); },
                [this] { Enter(Phase::Errand); }}) {}

DriverBot& DriverBot::Install(Engine& engine) {
    DriverBot& bot = engine.services().Provide<DriverBot>(std::make_unique<DriverBot>(engine));
    engine.AddStageHandler(FrameStage::EndOfFrame, [&bot] { bot.Step(); });
    if (RunReport* report = engine.service<RunReport>())
        report->AddSection([&bot](JsonValue& out) {
            out.Set("autopilot", true);
            out.Set("stuck", bot.stuckCount());
            out.Set("refuels", bot.refuels());
            out.Set("overtakes", bot.driver().overtakeCount());
            bot.life().Fill(out, bot.engine_);
            bot.errands().Fill(out);
        });
    return bot;
}

const char* DriverBot::PhaseName(Phase phase) {
    switch (phase) {
        case Phase::Mount:
            return "Mount";
        case Phase::GoOnline:
            return "GoOnline";
        case Phase::AwaitOrder:
            return "AwaitOrder";
        case Phase::ToCustomer:
            return "ToCustomer";
        case Phase::ToDestination:
            return "ToDestination";
        case Phase::Finish:
            return "Finish";
        case Phase::Refuel:
            return "Refuel";
        case Phase::Errand:
            return "Errand";
    }
    return "?";
}

bool DriverBot::FindParts() {
    if (parts_.rider && parts_.motor && parts_.orders && parts_.motorBody) return true;
    const double now = engine_.time().unscaledTime;
    if (now < nextSearchAt_) return false;
    nextSearchAt_ = now + kSearchInterval;
    auto riders = engine_.FindObjectsOfType<NaikMotor>();
    auto motors = engine_.FindObjectsOfType<MotorcycleMovement>();
    auto orders = engine_.FindObjectsOfType<Kiv_OrderManager>(true);
    if (riders.empty() || motors.empty() || orders.empty()) return false;
    Rigidbody* body = motors.front()->GetComponent<Rigidbody>();
    if (!body) return false;
    parts_.rider = riders.front()->RefAs<NaikMotor>();
    parts_.motor = motors.front()->RefAs<MotorcycleMovement>();
    parts_.orders = orders.front()->RefAs<Kiv_OrderManager>();
    parts_.motorBody = body->RefAs<Rigidbody>();
    if (auto* map = engine_.FindObjectOfType<StreetMap>()) parts_.streetMap = map->RefAs<StreetMap>();
    if (auto* clock = engine_.FindObjectOfType<WorldTime>()) parts_.clock = clock->RefAs<WorldTime>();
    BensinMotor* tank = motors.front()->GetComponent<BensinMotor>();
    parts_.tank = tank ? tank->RefAs<BensinMotor>() : Ref<BensinMotor>();
    Enter(Phase::Mount);
    return true;
}

void DriverBot::Enter(Phase phase) {
    if (phase != phase_)
        Log::Info(std::string("Autopilot: ") + PhaseName(phase) + " at " +
                  std::to_string(engine_.time().time) + " s" +
                  (parts_.tank ? ", fuel " + std::to_string(parts_.tank->currentBensin) : std::string()));
    phase_ = phase;
    inPhase_ = 0.f;
    waitingAtEnd_ = 0.f;
    streetRoute_.clear();
    laneRoute_.clear();
    sinceStreetRoute_ = 1e9f;
    sinceLanePlan_ = 1e9f;
    streetSearch_.Cancel();
    searchLeg_ = SearchLeg::Idle;
    tripStuck_ = 0;
    driver_.NewTrip();
}

void DriverBot::Step() {
    Input* input = engine_.service<Input>();
    if (!input) return;
    const float dt = engine_.time().deltaTime;
    inPhase_ += dt;
    // Taps are paced in real time: behind an advert card game time stands still.
    if (hands_.LiftTap(engine_.time().unscaledDeltaTime)) return;
    if (errands_.Tick()) return;  // in the room: no motorcycle, no app
    if (!FindParts()) {
        hands_.ReleaseAxes();
        return;
    }
    const bool advert = WatchAdvert();
    WatchLife(advert);
    if (advert) return;
    NaikMotor& rider = *parts_.rider;
    Kiv_OrderManager& orders = *parts_.orders;
    if (!rider.d_IsNaikMotor && phase_ != Phase::Mount && phase_ != Phase::Errand) Enter(Phase::Mount);

    switch (phase_) {
        case Phase::Mount:
            if (rider.d_IsNaikMotor) {
                hands_.ReleaseAxes();
                Enter(Phase::GoOnline);
                break;
            }
            Walk(rider, parts_.motor->transform());
            break;
        case Phase::GoOnline:
            HoldStill();
            if (orders.statusAplikasi)
                Enter(Phase::AwaitOrder);
            else
                GoOnline(orders);
            break;
        case Phase::AwaitOrder:
            HoldStill();
            if (!orders.statusAplikasi) {
                Enter(Phase::GoOnline);
            } else if (orders.orderanDiterima) {
                Enter(orders.npcDiMotor ? Phase::ToDestination : Phase::ToCustomer);
            } else if (filledForOrder_) {
                filledForOrder_ = false;
            } else if (errands_.Begin(Street(), NeedsFuel(kRefuelNearbyBelow))) {
                Enter(Phase::Errand);  // an offer showing is taken on the way unless the errand is pressing
            } else if (orders.dapatOrderan && orders.terimaButton) {
                // An offer on the screen is taken (the tank is seen to on the way if it must be), or
                // turned down at once when food or sleep waits only for the pumps.
                const bool refuse = errands_.waitingForFuel() && orders.tolakButton;
                hands_.Tap((refuse ? orders.tolakButton : orders.terimaButton)->GetComponent<Button>());
            } else if (NeedsFuel(kRefuelNearbyBelow) && PlanToStation(!NeedsFuel(kRefuelBelow))) {
                Enter(Phase::Refuel);
            }
            break;
        case Phase::ToCustomer:
            if (!orders.orderanDiterima) {
                Enter(Phase::AwaitOrder);
            } else if (orders.npcDiMotor) {
                Enter(Phase::ToDestination);
            } else if ((NeedsFuel(kRefuelOnTheWayBelow) ||
                        (!filledForOrder_ && !FuelLastsForOrder(orders) && NeedsFuel(kAnyRoom))) &&
                       PlanToStation(false)) {
                filledForOrder_ = true;  // once an order: the way back from the customer is no shorter
                // No one aboard yet: the station first, then on to the customer.
                Enter(Phase::Refuel);
            } else {
                Ride(orders, true);
            }
            break;
        case Phase::ToDestination:
            if (!orders.orderanDiterima) {
                Enter(orders.dapatOrderan ? Phase::Finish : Phase::AwaitOrder);
            } else if (NeedsFuel(kLastDropsBelow) && PlanToStation(false)) {
                // A ride longer than the tank: better a stop at the pumps with the customer aboard
                // than standing dry.
                Enter(Phase::Refuel);
            } else {
                Ride(orders, false);
            }
            break;
        case Phase::Refuel:
            // Still online on the way: an offer that comes first is taken while the tank holds out
            // for a ride, and turned down otherwise, so none runs out unanswered.
            if (orders.dapatOrderan && !orders.orderanDiterima && errands_.waitingForFuel()) {
                // Food or sleep comes right after the pumps: no order first.
                if (orders.tolakButton) hands_.Tap(orders.tolakButton->GetComponent<Button>());
            } else if (orders.dapatOrderan && !orders.orderanDiterima) {
                GameObject* button = orders.terimaButton;
                if (button && hands_.Tap(button->GetComponent<Button>())) {
                    Enter(Phase::AwaitOrder);
                    break;
                }
            }
            Refuel();
            break;
        case Phase::Errand:
            // An offer on the way to an errand that can wait is taken; one that comes at a counter, on
            // foot or on a pressing errand is turned down rather than left ringing.
            if (orders.dapatOrderan && !orders.orderanDiterima && orders.terimaButton && orders.tolakButton) {
                const bool take = errands_.CanWaitForAnOrder();
                if (hands_.Tap((take ? orders.terimaButton : orders.tolakButton)->GetComponent<Button>()) &&
                    take) {
                    errands_.Abandon();
                    Enter(Phase::AwaitOrder);
                    break;
                }
            }
            if (!errands_.Step(Street())) Enter(Phase::AwaitOrder);
            break;
        case Phase::Finish: {
            HoldStill();
            Button* finish = orders.selesaiButton ? orders.selesaiButton->GetComponent<Button>() : nullptr;
            if (!orders.dapatOrderan || !finish || !finish->gameObject().activeSelf())
                Enter(Phase::AwaitOrder);
            else
                hands_.Tap(finish);
            break;
        }
    }
}

void DriverBot::WatchLife(bool advert) {
    LifeLog::Moment m;
    m.dt = engine_.time().deltaTime;
    m.riding = parts_.rider->d_IsNaikMotor;
    m.underway = phase_ == Phase::ToCustomer || phase_ == Phase::ToDestination || phase_ == Phase::Refuel ||
                 phase_ == Phase::Errand;
    const BensinMotor* tank = parts_.tank.get();
    const bool stationPanel =
        tank && tank->closeButton && tank->closeButton->gameObject().activeInHierarchy();
    const bool red = driver_.heldAtRed();
    // The one being picked up or set down takes a few seconds to get on or off.
    const bool boarding = driver_.atEnd() && waitingAtEnd_ < kBoardingSeconds;
    m.excused = advert || stationPanel || red || boarding || (phase_ == Phase::Errand && errands_.excused());
    m.position = parts_.motor->transform().position();
    m.velocity = phase_ == Phase::Errand && errands_.walking() ? errands_.walkVelocity()
                                                               : parts_.motorBody->velocity();
    const StreetMap* map = parts_.streetMap.get();
    life_.Watch(m, map ? &map->router : nullptr);
    if (const WorldTime* clock = parts_.clock.get()) life_.SeeDay(clock->currentTime.Days());
}

void DriverBot::Walk(NaikMotor& rider, Transform& motor) {
    if (rider.enterButton && rider.enterButton->activeInHierarchy()) {
        hands_.ReleaseAxes();
        hands_.Tap(rider.enterButton->GetComponent<Button>());
        return;
    }
    // Up beside the seat, where the get-on button shows.
    hands_.WalkToward(rider.transform().position(), motor.position() - motor.right() * 0.9f);
}

void DriverBot::GoOnline(Kiv_OrderManager& orders) {
    // As a player does: the phone out, the app open, then the status switch.
    Button* status = FindButton("TombolStatus");
    if (status && hands_.OnScreen(*status)) {
        hands_.Tap(status);
        return;
    }
    AnimasiHP* phone = orders.playerHp;
    Button* appIcon = phone && phone->iconOjol ? phone->iconOjol->GetComponent<Button>() : nullptr;
    if (appIcon && hands_.OnScreen(*appIcon) && phone->isOpened()) {
        hands_.Tap(appIcon);
        return;
    }
    if (phone && !phone->isOpened()) hands_.Tap(FindButton("TombolHP"));
}

void DriverBot::Ride(Kiv_OrderManager& orders, bool toCustomer) {
    GameObject* target = toCustomer ? orders.customer : orders.tujuanCustomer;
    driver_.SetIgnored(toCustomer ? orders.customer : nullptr);
    if (!orders.gps || orders.gps->path.corners.size() < 2) {
        HoldStill();
        return;
    }
    if (driver_.atEnd() && parts_.motorBody->velocity().Length() < 0.5f)
        waitingAtEnd_ += engine_.time().deltaTime;
    if (waitingAtEnd_ > kEdgeUpAfter && target) {
        // The route ends on the road; the one waiting may stand a little off it.
        driver_.settings().arriveRadius = kEdgeUpRadius;
        Drive({parts_.motor->transform().position(), target->transform().position()}, true);
        return;
    }
    driver_.settings().arriveRadius = RouteDriver::Settings{}.arriveRadius;
    Drive(TripRoute(orders.gps->path.corners), true);
}

const std::vector<Vec3>& DriverBot::TripRoute(const std::vector<Vec3>& gps) {
    // Got nowhere along the streets: the GPS line, unless the lanes can be ridden from here, where
    // the way was only held up by the traffic and a route planned afresh serves.
    return onGpsLine() && !gps.empty() && !LaneRoute(gps.back()) ? gps : StreetRoute(gps);
}

const std::vector<Vec3>& DriverBot::StreetRoute(const std::vector<Vec3>& gps) {
    sinceStreetRoute_ += engine_.time().deltaTime;
    const NavMesh* nav = engine_.service<NavMesh>();
    if (!nav || gps.size() < 2) return gps;
    const Vec3 end = gps.back();
    if (LaneRoute(end)) return laneRoute_;
    const bool endMoved = Vec3::Distance(end, streetRouteEnd_) > kStreetRouteEndMoved;
    if (searchLeg_ != SearchLeg::Idle && !endMoved) {
        ContinueStreetSearch(gps);
    } else if (endMoved || sinceStreetRoute_ >= kStreetRouteEvery) {
        // A route for another end is no route at all; one for this end serves until the next is found.
        if (endMoved) streetRoute_.clear();
        BeginStreetSearch(parts_.motor->transform().position(), end);
        if (searchLeg_ != SearchLeg::Idle) ContinueStreetSearch(gps);
    }
    return streetRoute_.empty() ? gps : streetRoute_;
}

bool DriverBot::LaneRoute(Vec3 end) {
    const StreetMap* map = parts_.streetMap.get();
    if (!map || map->router.empty()) return false;
    if (!laneRoute_.empty() && Vec3::Distance(end, laneRouteEnd_) <= kStreetRouteEndMoved) return true;
    // Planned once a trip (and again when the end moves or the rider got stuck), and only from the
    // road: off it, the streets' own route leads there first.
    if (!laneRoute_.empty() || sinceLanePlan_ >= kStreetRouteEvery) {
        sinceLanePlan_ = 0.f;
        const Transform& motor = parts_.motor->transform();
        std::vector<Vec3> planned;
        // Stuck at the same spot again and again: the way on from there is shut for now.
        const Vec3 shut = driver_.stuckSpot();
        if (map->router.Plan(motor.position(), motor.forward(), end, planned,
                             driver_.stuckHere() >= 2 ? &shut : nullptr)) {
            AddDoorLeg(planned, end);
            laneRoute_ = std::move(planned);
            laneRouteEnd_ = end;
            return true;
        }
        laneRoute_.clear();
    }
    sinceLanePlan_ += engine_.time().deltaTime;
    return false;
}

void DriverBot::AddDoorLeg(std::vector<Vec3>& route, Vec3 end) const {
    const NavMesh* nav = engine_.service<NavMesh>();
    NavMeshPath door;
    if (Vec3::Distance(route.back(), end) < kDoorLegMetres || !nav ||
        !nav->CalculatePath(route.back(), end, NavMesh::kAllAreas, door) || door.corners.size() < 2) {
        route.push_back(end);
        return;
    }
    route.insert(route.end(), door.corners.begin() + 1, door.corners.end());
}

void DriverBot::BeginStreetSearch(Vec3 at, Vec3 end) {
    sinceStreetRoute_ = 0.f;
    streetRouteEnd_ = end;
    searchLeg_ = SearchLeg::Idle;
    const NavMesh* nav = engine_.service<NavMesh>();
    const int streets = navareas::Bit(navareas::kJalanan);
    NavMeshHit from, kerbside;
    if (!nav || !nav->SamplePosition(at, kOnStreetRadius, streets, from) ||
        !nav->SamplePosition(end, kStreetNearEndRadius, streets, kerbside)) {
        streetRoute_.clear();  // off the streets: the GPS line it is
        return;
    }
    searchKerbside_ = kerbside.position;
    if (streetSearch_.Begin(*nav, from.position, kerbside.position, streets) ==
        NavPathSearch::Outcome::NoPath) {
        streetRoute_.clear();
        return;
    }
    searchLeg_ = SearchLeg::Streets;
}

void DriverBot::ContinueStreetSearch(const std::vector<Vec3>& gps) {
    const NavPathSearch::Outcome outcome = streetSearch_.Continue(kStreetSearchStepsPerFrame);
    if (outcome == NavPathSearch::Outcome::Searching) return;
    NavMeshPath found;
    if (outcome != NavPathSearch::Outcome::Found || !streetSearch_.TakeResult(found) ||
        found.status != NavMeshPathStatus::PathComplete) {
        EndStreetSearch(false, gps);
        return;
    }
    if (searchLeg_ == SearchLeg::Door) {
        searchedStreets_.insert(searchedStreets_.end(), found.corners.begin() + 1, found.corners.end());
        EndStreetSearch(true, gps);
        return;
    }
    searchedStreets_ = std::move(found.corners);
    if (Vec3::Distance(searchKerbside_, streetRouteEnd_) <= kStreetRouteEndMoved) {
        EndStreetSearch(true, gps);
        return;
    }
    // The last stretch from the kerb to the door, over whatever ground leads there.
    const NavMesh* nav = engine_.service<NavMesh>();
    if (!nav || streetSearch_.Begin(*nav, searchKerbside_, streetRouteEnd_, NavMesh::kAllAreas) ==
                    NavPathSearch::Outcome::NoPath) {
        EndStreetSearch(false, gps);
        return;
    }
    searchLeg_ = SearchLeg::Door;
}

void DriverBot::EndStreetSearch(bool found, const std::vector<Vec3>& gps) {
    searchLeg_ = SearchLeg::Idle;
    streetRoute_.clear();
    if (!found) return;
    NavMeshPath planned;
    planned.corners = std::move(searchedStreets_);
    searchedStreets_.clear();
    NavMeshPath direct;
    direct.corners = gps;
    if (planned.Length() > direct.Length() * kStreetDetourShare + kStreetDetourMetres) return;
    streetRoute_ = std::move(planned.corners);
}

void DriverBot::Drive(const std::vector<Vec3>& corners, bool stopAtEnd) {
    // A lane route rounds its bends itself, each at the speed its radius allows.
    const bool onLanes = !laneRoute_.empty() && &corners == &laneRoute_;
    driver_.settings().cornerSwing = onLanes ? 0.f : RouteDriver::Settings{}.cornerSwing;
    driver_.settings().bendGrip = onLanes ? kLaneBendGrip : 0.f;
    driver_.settings().leftOnRed = onLanes;
    const Transform& motor = parts_.motor->transform();
    driver_.settings().overtakeShift =
        onLanes ? parts_.streetMap->router.OvertakeShift(motor.position(), motor.forward()) : 0.f;
    driver_.settings().queueBehindCars = onLanes;
    driver_.settings().pavementsAside = onLanes;
    driver_.settings().sideCorridor = onLanes ? kLaneCorridor : RouteDriver::Settings{}.sideCorridor;
    // Into a crossing, and out past a car, no faster than a blow is survived: cars come across
    // from the side roads and toward it in the other lane.
    float cruise = kLaneCruiseSpeed;
    if (onLanes) {
        const float toCrossing = parts_.streetMap->router.ToNextCrossing(motor.position(), motor.forward());
        cruise = std::min(cruise, driver_.SpeedToStopWithin(toCrossing - kCrossingSlowBefore, kSafeSpeed));
        if (driver_.overtaking() || driver_.shift() != 0.f) cruise = std::min(cruise, kSafeSpeed);
    }
    driver_.settings().cruiseSpeed = onLanes ? cruise : RouteDriver::Settings{}.cruiseSpeed;
    driver_.SetRedLightAhead(RedLightAhead(motor));
    driver_.settings().mayBackUp = !NearLitCrossing(motor);
    driver_.SetRoute(corners, stopAtEnd);
    const DriveCommand c = driver_.Step(parts_.motor->transform(), parts_.motorBody->velocity(),
                                        engine_.time().deltaTime, engine_.service<PhysicsWorld>());
    hands_.SetAxes(c.steer, c.throttle);
    if (driver_.stuckCount() != stuckLogged_) {
        stuckLogged_ = driver_.stuckCount();
        // Got nowhere this way: try the other line, planned afresh from here.
        ++tripStuck_;
        streetRoute_.clear();
        laneRoute_.clear();
        sinceLanePlan_ = 1e9f;
        streetSearch_.Cancel();
        searchLeg_ = SearchLeg::Idle;
        sinceStreetRoute_ = 1e9f;
        const Vec3 at = parts_.motor->transform().position();
        const GameObject* seen = driver_.obstacle();
        Log::Info("Autopilot: no progress at " + std::to_string(at.x) + ", " + std::to_string(at.z) + " (" +
                  (seen ? seen->name : std::string("nothing ahead")) + ", planned " +
                  std::to_string(driver_.targetSpeed()) + " m/s, " +
                  std::to_string(driver_.remainingMetres()) + " m left, at " +
                  std::to_string(parts_.motorBody->velocity().Length()) + " m/s, steer " +
                  std::to_string(c.steer) + ", upright " + std::to_string(parts_.motor->transform().up().y) +
                  "), backing off and taking " + (onGpsLine() ? "the GPS line" : "the streets"));
    }
}

float DriverBot::RedLightAhead(const Transform& motor) {
    const StreetMap* map = parts_.streetMap.get();
    if (!map) return 1e30f;
    lights_.See(engine_);
    return lights_.RedAhead(map->router, motor.position(), motor.forward());
}

bool DriverBot::NearLitCrossing(const Transform& motor) const {
    const StreetMap* map = parts_.streetMap.get();
    if (!map) return false;
    const LaneRouter::CrossingAhead next = map->router.NextCrossing(motor.position(), motor.forward());
    return next.lit && next.metres < kLitMouthMetres;
}

bool DriverBot::WatchAdvert() {
    const bool comingUp = AdBackgroundPanel::instance && AdBackgroundPanel::instance->IsOpen();
    const HouseAdProvider* house = HouseAdProvider::Of(engine_);
    const bool card = house && house->showing();
    KehabisanBensinStamina* dry = DryOverlay();
    const bool ranDry = dry && (dry->staminaAbis || dry->bensinAbis);
    if (!comingUp && !card && !ranDry) return false;
    HoldStill();
    if (card)
        hands_.Tap(FindButton(kHouseAdCloseButton));  // there once the card's count-down is over
    else if (ranDry && !comingUp)
        hands_.Tap(dry->nontonIklanButton);  // run dry: the advert offer is the only way on
    return true;
}

KehabisanBensinStamina* DriverBot::DryOverlay() {
    if (!dryOverlay_ && engine_.time().time >= nextDryOverlaySearchAt_) {
        nextDryOverlaySearchAt_ = engine_.time().time + 2.0;
        if (auto* found = engine_.FindObjectOfType<KehabisanBensinStamina>(true))
            dryOverlay_ = found->RefAs<KehabisanBensinStamina>();
    }
    return dryOverlay_.get();
}

bool DriverBot::FuelLastsForOrder(const Kiv_OrderManager& orders) const {
    const BensinMotor* tank = parts_.tank.get();
    if (!tank || !orders.gps || !orders.distanceToPrice) return true;
    // The way to the customer as the phone shows it, then the fare's route, at a town pace.
    NavMeshPath toCustomer;
    toCustomer.corners = orders.gps->path.corners;
    const float metres = toCustomer.Length() + orders.distanceToPrice->jarakInKm * 1000.f;
    const float seconds = metres / kTownPace + kOrderSpareSeconds;
    // More than a full tank's worth: a full tank it is, and the pumps on the way if need be.
    return tank->currentBensin >=
           std::min(seconds * tank->bensinDecreaseRate, kFullEnough * tank->maxBensin());
}

bool DriverBot::NeedsFuel(float belowShare) const {
    const BensinMotor* tank = parts_.tank.get();
    const GameManager* wallet = GameManager::Instance;
    if (!tank || !wallet || engine_.time().time < refuelAgainAt_) return false;
    return tank->currentBensin < belowShare * tank->maxBensin() &&
           static_cast<float>(wallet->Money()) >= tank->hargaPerLiter;
}

bool DriverBot::PlanToStation(bool nearbyOnly) {
    const NavMesh* nav = engine_.service<NavMesh>();
    if (nearbyOnly && engine_.time().time < nextNearbyLookAt_) return false;
    nextNearbyLookAt_ = engine_.time().time + kNearbyLookSeconds;
    const Vec3 at = parts_.motor->transform().position();
    // The station nearest by road, not as the crow flies: the blocks between can be long.
    NavMeshPath best;
    float bestMetres = 1e30f;
    for (const GameObject* zone : engine_.FindGameObjectsWithTag("SPBU")) {
        NavMeshPath path;
        if (!nav || !nav->CalculatePath(at, zone->transform().position(), NavMesh::kAllAreas, path) ||
            path.corners.size() < 2)
            continue;
        if (const float metres = path.Length(); metres < bestMetres)
            bestMetres = metres, best = std::move(path);
    }
    if (nearbyOnly) {
        if (bestMetres > kStationNearbyMetres) return false;
    } else if (best.corners.size() < 2) {
        refuelAgainAt_ = engine_.time().time + kRefuelRetrySeconds;
        Log::Info("Autopilot: no way to a filling station from here");
        return false;
    }
    stationRoute_ = std::move(best.corners);
    boughtThisStop_ = false;
    pumpedThisStop_ = false;
    leavingStation_ = false;
    return true;
}

void DriverBot::GiveUpRefuel(const char* why) {
    Log::Info(std::string("Autopilot: refuelling given up: ") + why);
    refuelAgainAt_ = engine_.time().time + kRefuelRetrySeconds;
    Enter(Phase::AwaitOrder);
}

void DriverBot::Refuel() {
    BensinMotor* tank = parts_.tank.get();
    if (!tank) return GiveUpRefuel("no tank");
    const bool panelUp = tank->closeButton && tank->closeButton->gameObject().activeInHierarchy();
    if (panelUp) {
        HoldStill();
        const GameManager* wallet = GameManager::Instance;
        const float room = tank->maxBensin() - tank->currentBensin;
        const bool affordable = wallet && static_cast<float>(wallet->Money()) >= tank->hargaPerLiter;
        // A litre at a time while a whole one still fits (the full price is paid even for what
        // spills), then the pump for the rest, stopped as the tank is full.
        if (tank->isFilling) {
            if (room <= kPumpFullMargin) hands_.Tap(tank->stopButton);
        } else if (room >= tank->bensinPerLiter && affordable) {
            if (hands_.Tap(tank->vK)) boughtThisStop_ = true;
        } else if (room > kPumpWorthUnits && wallet && wallet->Money() > 0 && !pumpedThisStop_) {
            if (hands_.Tap(tank->isiButton)) pumpedThisStop_ = boughtThisStop_ = true;
        } else if (hands_.Tap(tank->closeButton)) {
            if (boughtThisStop_) ++refuels_;
            Log::Info("Autopilot: refuelled to " + std::to_string(tank->currentBensin) + " units");
            LeaveStation();
        }
        return;
    }
    const bool stopped = driver_.atEnd() && parts_.motorBody->velocity().Length() < 0.5f;
    if (stopped) waitingAtEnd_ += engine_.time().deltaTime;
    if (leavingStation_) {
        // Out on the street, or as far as it got: orders are taken from anywhere.
        if (stopped || inPhase_ > kStationExitSeconds) Enter(Phase::AwaitOrder);
        Drive(stationRoute_, true);
        return;
    }
    if (waitingAtEnd_ > kStationNoPanelSeconds) return GiveUpRefuel("the station did not open");
    Drive(TripRoute(stationRoute_), true);
}

void DriverBot::LeaveStation() {
    const NavMesh* nav = engine_.service<NavMesh>();
    const Vec3 at = parts_.motor->transform().position();
    const int streets = navareas::Bit(navareas::kJalanan);
    NavMeshHit kerb;
    NavMeshPath path;
    if (!nav || !nav->SamplePosition(at, kStationExitRadius, streets, kerb) ||
        !nav->CalculatePath(at, kerb.position, NavMesh::kAllAreas, path) || path.corners.size() < 2) {
        Enter(Phase::AwaitOrder);
        return;
    }
    Enter(Phase::Refuel);
    leavingStation_ = true;
    stationRoute_ = std::move(path.corners);
}

void DriverBot::HoldStill() {
    const float forward = Vec3::Dot(parts_.motorBody->velocity(), parts_.motor->transform().forward());
    hands_.SetAxes(0.f, forward > 0.3f ? -1.f : 0.f);
}

bool DriverBot::RideErrand(const std::vector<Vec3>& route) {
    Drive(TripRoute(route), true);
    return driver_.atEnd() && parts_.motorBody->velocity().Length() < 0.5f;
}

BotErrands::Street DriverBot::Street() const {
    return {*parts_.rider, parts_.motor->transform(), parts_.motorBody->velocity()};
}

Button* DriverBot::FindButton(const std::string& name) const {
    GameObject* object = engine_.Find(name);
    return object ? object->GetComponent<Button>() : nullptr;
}

}  // namespace narik
