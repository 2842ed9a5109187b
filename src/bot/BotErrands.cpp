/*
 * Carries one errand at a time from start to end as a small state machine. Begin picks the due
 * errand and plans the route, then Step runs the handler of the current leg each frame: ride, get
 * off, walk in, counter or door, walk back, while the workshop is ridden into and out of without
 * getting off. Go switches legs and clears the per-leg state the handlers share, and Finish clears
 * errand_, which is how Step reports the end. At the counter, success is read from the game's own
 * state, such as a thinner wallet or a cleared bill, and not from the taps.
 */
#include "bot/BotErrands.h"

#include <algorithm>
#include <cmath>

#include "bot/BotHands.h"
#include "core/CanvasManager.h"
#include "core/GameLayers.h"
#include "core/GameManager.h"
#include "motorcycle/BensinMotor.h"
#include "motorcycle/NaikMotor.h"
#include "platform/app/JsonValue.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "player/StaminaPlayer.h"
#include "services/BankManager.h"
#include "services/BengkelManager.h"
#include "services/ItemBengkelServis.h"
#include "services/ItemWarteg.h"
#include "services/KosManager.h"
#include "services/WartegManager.h"

namespace narik {

namespace {

// This throttles Begin, which can be called every frame: between two looks it returns false before
// reading the needs.
constexpr double kLookEvery = 1.0;      // game seconds between looks at what is due
constexpr double kRetryAfter = 180.0;   // game seconds before an errand that failed is tried again
constexpr float kRoadNearPlace = 30.f;  // metres round a place a road point to stop at is looked for
constexpr float kStationExitRadius = 40.f;
// Game seconds each leg may take before the errand is given up.
constexpr float kRideLimit = 300.f;
constexpr float kGetOffLimit = 10.f;
constexpr float kWalkLimit = 45.f;
constexpr float kCounterLimit = 60.f;
// It also bounds the wait at places visited on foot, once neither the panel nor the button that
// opens it is showing.
constexpr float kPanelWait = 6.f;  // riding into the workshop: its panel comes after a short hold
constexpr float kDoorWait = 10.f;
constexpr float kRideOutLimit = 15.f;
constexpr float kWalkReached = 0.5f;  // metres
constexpr int kRepairBelow = 60;      // a condition value repaired at the workshop
// Taps on a pay, advert or loan button before the visit ends; the door uses the same number for
// its repeated walks.
constexpr int kPayTries = 3;
const Vec3 kSeatSide{-0.9f, 0.f, 0.f};  // beside the seat on the motorcycle's left, where "Naik" shows

// Distance over the ground with height left out, so a marker above or below the road does not
// count as farther away.
float Flat(Vec3 a, Vec3 b) { return Vec3::Distance({a.x, 0.f, a.z}, {b.x, 0.f, b.z}); }

// Whole rupiah, any fraction cut off; 0 when there is no tank in the scene, which makes the
// reserve kept at the workshop 0 too.
int LitrePrice(const Engine& engine) {
    const BensinMotor* tank = engine.FindObjectOfType<BensinMotor>();
    return tank ? static_cast<int>(tank->hargaPerLiter) : 0;
}

// The first corner is dropped because it is where the walker already stands. Without a usable path
// the result is the target alone, a straight line, so callers get at least one point.
std::vector<Vec3> WalkPath(const Engine& engine, Vec3 from, Vec3 to) {
    const NavMesh* nav = engine.service<NavMesh>();
    NavMeshPath path;
    if (nav && nav->CalculatePath(from, to, NavMesh::kAllAreas, path) && path.corners.size() >= 2)
        return {path.corners.begin() + 1, path.corners.end()};
    return {to};
}

}  // namespace

// The engine and the hands are kept as references here, so both must outlive this object.
BotErrands::BotErrands(Engine& engine, BotHands& hands, Riding riding)
    : engine_(engine), hands_(hands), riding_(std::move(riding)), room_(engine, hands) {}

// Repaying and borrowing happen at the same bank and panel; ServeBank tells them apart by errand_.
// Sleep is found by named waypoints instead of a tagged area, so PlanRide and PlanWalkIn handle it
// separately.
BotErrands::Place BotErrands::PlaceOf(Errand errand) {
    switch (errand) {
        case Errand::Eat:
            return {"Warteg", "ButtonWarteg", "PanelWarteg", "SaldoKurangWarteg"};
        case Errand::PayRent:
            return {"IbuKos", "ButtonIbuKos", "PanelIbuKos", "SaldoKurangIbuKos"};
        case Errand::RepayBill:
        case Errand::Borrow:
            return {"Bank", "ButtonBank", "PanelBank", "SaldoKurangBank"};
        case Errand::Workshop:
            return {"Bengkel", "", "PanelBengkel", "SaldoKurangBengkel"};
        case Errand::Sleep:
            return {"", "TombolMasuk", "", ""};
        case Errand::None:
            break;
    }
    return {"", "", "", ""};
}

// Each phrase is a bare verb form because the log lines put it after "off to", "trying to" and
// "later to".
const char* BotErrands::Name(Errand errand) {
    switch (errand) {
        case Errand::Eat:
            return "eat at the warteg";
        case Errand::PayRent:
            return "pay the rent";
        case Errand::Sleep:
            return "sleep at home";
        case Errand::Workshop:
            return "service the motorcycle";
        case Errand::RepayBill:
            return "repay the bank";
        case Errand::Borrow:
            return "borrow from the bank";
        case Errand::None:
            break;
    }
    return "nothing";
}

// Watch compares the overlay with what it saw on the call before, so it has to run every frame, in
// the room as well; an overlay that came and went between two calls would not be counted.
bool BotErrands::Tick() {
    rewards_.Watch(engine_);
    DismissNotices();
    return room_.Step();
}

void BotErrands::DismissNotices() {
    // A not-enough-money notice over the screen takes every touch until it is read: "Oke".
    const CanvasManager* canvas = CanvasManager::instance;
    if (!canvas) return;
    // Only the first notice showing is tapped in a frame; if another lies behind it, a later frame
    // gets to it.
    for (const PanelUI& panel : canvas->arrayPanel) {
        if (panel.panelType != EnumPanelUI::SaldoKurang || !panel.objectPanel ||
            !panel.objectPanel->activeInHierarchy())
            continue;
        if (Transform* ok = panel.objectPanel->transform().FindDeep("TombolOke"))
            hands_.Tap(ok->gameObject().GetComponent<Button>());
        return;
    }
}

bool BotErrands::Begin(const Street& street, bool fuelDue) {
    // Called before errand_ is cleared, since Go logs a change of leg only while an errand is set.
    // An errand still open from before is thus logged as done.
    Go(Leg::Idle);
    errand_ = Errand::None;
    const double now = engine_.time().time;
    if (now < nextLookAt_) return false;
    nextLookAt_ = now + kLookEvery;
    const LifeNeeds needs = LifeNeeds::Read(engine_);
    const Errand due = needs.Next();
    waitingForFuel_ = false;
    // Next() names a single errand. While that one's retry time lies ahead, this look starts
    // nothing at all.
    if (due == Errand::None || now < retryAt_[static_cast<int>(due)]) return false;
    // Borrowing is let through although the pumps are due, because the loan is what pays for the
    // fuel. Any other errand waits, and waitingForFuel_ is raised only if it is pressing.
    if (fuelDue && due != Errand::Borrow) {
        waitingForFuel_ = needs.Pressing(due);
        return false;
    }
    errand_ = due;
    pressing_ = needs.Pressing(due);
    tries_ = 0;
    if (!PlanRide(street)) {
        // GiveUp reads errand_ for the log and the retry slot, so it has to come before the errand
        // is cleared. The same order holds wherever GiveUp and Finish follow each other.
        GiveUp("no way there");
        errand_ = Errand::None;
        Go(Leg::Idle);
        return false;
    }
    Log::Info(std::string("Autopilot: off to ") + Name(errand_) + ", stamina " +
              std::to_string(needs.stamina) + ", money " + std::to_string(needs.money) + ", " +
              std::to_string(needs.hour) + " h");
    // The route has just been replaced, so the riding code is told to start afresh before Ride
    // first hands it route_.
    riding_.newTrip();
    Go(Leg::Ride);
    return true;
}

bool BotErrands::PlanRide(const Street& street) {
    const NavMesh* nav = engine_.service<NavMesh>();
    if (!nav) return false;
    Vec3 place;
    if (errand_ == Errand::Sleep) {
        // The road before the boarding house's gate; the walk in goes through it.
        GameObject* way = engine_.Find("JalanMasukKos");
        Transform* first = way ? way->transform().Find("Titik 0") : nullptr;
        if (!first) return false;
        place = first->position();
    } else {
        // The nearest area with the errand's tag wins, measured from the motorcycle. Of two
        // equally near, the first found stays.
        const GameObject* best = nullptr;
        for (const GameObject* zone : engine_.FindGameObjectsWithTag(PlaceOf(errand_).tag))
            if (!best || Flat(zone->transform().position(), street.motor.position()) <
                             Flat(best->transform().position(), street.motor.position()))
                best = zone;
        if (!best) return false;
        place = best->transform().position();
    }
    // If no road point lies within kRoadNearPlace, the ride aims at the place itself.
    Vec3 end = place;
    NavMeshHit road;
    // The workshop is ridden into; elsewhere the motorcycle stops on the road by the place.
    if (errand_ != Errand::Workshop &&
        nav->SamplePosition(place, kRoadNearPlace, navareas::Bit(navareas::kJalanan), road))
        end = road.position;
    NavMeshPath path;
    // Fewer than two corners leave nothing to ride, so this counts as no way there and Begin gives
    // the errand up for a while.
    if (!nav->CalculatePath(street.motor.position(), end, NavMesh::kAllAreas, path) ||
        path.corners.size() < 2)
        return false;
    route_ = std::move(path.corners);
    return true;
}

const char* BotErrands::LegName(Leg leg) {
    switch (leg) {
        case Leg::Idle:
            return "done";
        case Leg::Ride:
            return "riding there";
        case Leg::GetOff:
            return "getting off";
        case Leg::WalkIn:
            return "walking in";
        case Leg::Counter:
            return "at the counter";
        case Leg::Door:
            return "through the door";
        case Leg::WalkBack:
            return "walking back";
        case Leg::RideOut:
            return "riding out";
    }
    return "?";
}

// Every change of leg goes through here, because the time limits, the walk index and the walker's
// speed all start again from zero. tries_ is cleared only on reaching the counter: the door's
// count has to survive the change back to WalkIn, or the repeats would never end.
void BotErrands::Go(Leg leg) {
    if (leg != leg_ && errand_ != Errand::None)
        Log::Info(std::string("Autopilot: ") + Name(errand_) + ": " + LegName(leg) + " at " +
                  std::to_string(engine_.time().time) + " s");
    leg_ = leg;
    inLeg_ = 0.f;
    walkNext_ = 0;
    haveWalker_ = false;
    walkVelocity_ = {};
    if (leg == Leg::Counter) {
        panelSeen_ = false;
        done_ = false;
        achieved_ = false;
        typed_ = false;
        tries_ = 0;
        moneyAtCounter_ = Money();
    }
}

// Only logs, counts and sets the retry time; the caller still has to change the leg or call
// Finish. An errand given up at 1000 s is not started again before 1180 s.
void BotErrands::GiveUp(const char* why) {
    Log::Info(std::string("Autopilot: gave up trying to ") + Name(errand_) + ": " + why);
    ++givenUp_;
    retryAt_[static_cast<int>(errand_)] = engine_.time().time + kRetryAfter;
}

// Unlike GiveUp this sets no retry time, so the same errand can be chosen at the next look.
void BotErrands::Abandon() {
    Log::Info(std::string("Autopilot: an order first; later to ") + Name(errand_));
    Finish();
}

// errand_ is cleared before Go, so no leg change is logged and Step returns false this same frame.
// The axes are let go so that no walking input stays held.
void BotErrands::Finish() {
    hands_.ReleaseAxes();
    errand_ = Errand::None;
    Go(Leg::Idle);
}

bool BotErrands::Step(const Street& street) {
    if (errand_ == Errand::None) return false;
    // Added before the handler runs, so on a leg's first frame inLeg_ equals that frame's
    // deltaTime; RideOut relies on this to plan just once.
    inLeg_ += engine_.time().deltaTime;
    switch (leg_) {
        case Leg::Ride:
            Ride(street);
            break;
        case Leg::GetOff:
            GetOff(street);
            break;
        case Leg::WalkIn:
            WalkIn(street);
            break;
        case Leg::Counter:
            Counter();
            break;
        case Leg::Door:
            // The room loads behind the loading screen; a tap that did not take is walked again.
            hands_.ReleaseAxes();
            // tries_ grows only when the wait has run out. Timeouts one to three send the player
            // back to WalkIn, and the fourth gives up and walks to the motorcycle.
            if (inLeg_ > kDoorWait && ++tries_ > kPayTries) {
                GiveUp("the door did not open");
                Go(Leg::WalkBack);
            } else if (inLeg_ > kDoorWait) {
                Go(Leg::WalkIn);
            }
            break;
        case Leg::WalkBack:
            WalkBack(street);
            break;
        case Leg::RideOut:
            RideOut(street);
            break;
        case Leg::Idle:
            break;
    }
    return errand_ != Errand::None;
}

void BotErrands::Ride(const Street& street) {
    // A rider found on foot cannot follow the route. WalkBack gets him mounted and then ends the
    // errand, which a later look may start again.
    if (!street.rider.d_IsNaikMotor) return Go(Leg::WalkBack);
    const bool there = riding_.rideTo(route_);
    if (errand_ == Errand::Workshop) {
        // Ridden in slowly, the workshop holds the motorcycle and opens its panel.
        if (Shown(PlaceOf(errand_).panel) || there) Go(Leg::Counter);
    } else if (there) {
        Go(Leg::GetOff);
    }
    // The leg is checked first because the lines above may already have moved on, and arriving on
    // the last frame must not count as a failure.
    if (leg_ == Leg::Ride && inLeg_ > kRideLimit) {
        GiveUp("the ride there took too long");
        Finish();
    }
}

void BotErrands::GetOff(const Street& street) {
    // The stick is held at zero while the get-off button is tapped, frame after frame, until the
    // rider is on foot or kGetOffLimit passes.
    hands_.SetAxes(0.f, 0.f);
    if (!street.rider.d_IsNaikMotor) {
        walkedFrom_ = street.rider.transform().position();
        PlanWalkIn(street);
        Go(Leg::WalkIn);
        return;
    }
    if (street.rider.turunButton) hands_.Tap(street.rider.turunButton->GetComponent<Button>());
    if (inLeg_ > kGetOffLimit) {
        GiveUp("could not get off");
        Finish();
    }
}

// Leaves walk_ empty when the waypoints or the area cannot be found; WalkAlong then returns false
// and WalkIn gives up.
void BotErrands::PlanWalkIn(const Street& street) {
    walk_.clear();
    const Vec3 at = street.rider.transform().position();
    if (errand_ == Errand::Sleep) {
        // Through the yard's gate to the doorstep, where the door's button shows.
        GameObject* way = engine_.Find("JalanMasukKos");
        for (int i = 0; way && i < 3; ++i)
            if (Transform* point = way->transform().Find("Titik " + std::to_string(i)))
                walk_.push_back(point->position());
        return;
    }
    const GameObject* best = nullptr;
    for (const GameObject* zone : engine_.FindGameObjectsWithTag(PlaceOf(errand_).tag))
        if (!best || Flat(zone->transform().position(), at) < Flat(best->transform().position(), at))
            best = zone;
    if (best) walk_ = WalkPath(engine_, at, best->transform().position());
}

bool BotErrands::WalkAlong(Vec3 from) {
    const float dt = engine_.time().deltaTime;
    // Speed comes from the change in position since the last frame. The first frame of a leg has
    // no earlier position and a paused frame has no time to divide by, so both leave it as it was.
    if (haveWalker_ && dt > 0.f) walkVelocity_ = (from - lastWalker_) * (1.f / dt);
    lastWalker_ = from;
    haveWalker_ = true;
    if (walk_.empty() || inLeg_ > kWalkLimit) return false;
    while (walkNext_ + 1 < walk_.size() && Flat(from, walk_[walkNext_]) < kWalkReached) ++walkNext_;
    // walkNext_ stops at the last point, so the index stays valid and the walker keeps pressing
    // toward the end until the caller sees a button and changes the leg.
    hands_.WalkToward(from, walk_[walkNext_]);
    return true;
}

void BotErrands::WalkIn(const Street& street) {
    const Place place = PlaceOf(errand_);
    if (Shown(place.button)) {
        hands_.ReleaseAxes();
        if (errand_ != Errand::Sleep) return Go(Leg::Counter);
        // Door is entered only when the tap was taken; otherwise the leg stays and the next frame
        // taps again.
        if (TapNamed(place.button)) {
            ++homeVisits_;
            Go(Leg::Door);
        }
        return;
    }
    if (!WalkAlong(street.rider.transform().position())) {
        GiveUp("the walk there went nowhere");
        Go(Leg::WalkBack);
    }
}

void BotErrands::Counter() {
    const Place place = PlaceOf(errand_);
    // Looked at before the panel, because the notice lies over it. Setting done_ stops further
    // buying, and once the notice is gone the panel is closed below.
    if (GameObject* notice = Shown(place.notice)) {
        // Not enough money after all: read the notice and leave it there.
        done_ = true;
        if (Transform* ok = notice->transform().FindDeep("TombolOke"))
            hands_.Tap(ok->gameObject().GetComponent<Button>());
        return;
    }
    const bool open = Shown(place.panel) != nullptr;
    const bool workshop = errand_ == Errand::Workshop;
    if (!open) {
        // A panel that was open and is now gone means the visit is over, whoever closed it. This
        // is the normal way out after ClosePanel.
        if (panelSeen_) return Go(workshop ? Leg::RideOut : Leg::WalkBack);
        if (workshop) {
            if (inLeg_ > kPanelWait) {
                GiveUp("the workshop did not open");
                Go(Leg::RideOut);
            }
            return;
        }
        hands_.Tap(Shown(place.button) ? Shown(place.button)->GetComponent<Button>() : nullptr);
        if (inLeg_ > kPanelWait && !Shown(place.button)) Go(Leg::WalkBack);
        return;
    }
    // The wallet is read again as the panel opens, so money spent between arriving and now is not
    // mistaken for a purchase here.
    if (!panelSeen_) {
        panelSeen_ = true;
        moneyAtCounter_ = Money();
        const StaminaPlayer* stamina = engine_.FindObjectOfType<StaminaPlayer>();
        staminaAtCounter_ = stamina ? stamina->currentStamina : 0.f;
    }
    if (inLeg_ > kCounterLimit) done_ = true;
    if (!done_) {
        switch (errand_) {
            case Errand::Eat:
                done_ = ServeWarteg();
                break;
            case Errand::PayRent:
                done_ = ServeKos();
                break;
            case Errand::RepayBill:
            case Errand::Borrow:
                done_ = ServeBank();
                break;
            case Errand::Workshop:
                done_ = ServeBengkel();
                break;
            case Errand::Sleep:
            case Errand::None:
                done_ = true;
                break;
        }
    }
    // done_ stays set until the panel has disappeared, so the close button is tapped again on each
    // frame it is still up.
    if (done_) {
        // Nothing came of it (too little money, no advert to watch): not again straight away.
        if (!achieved_) retryAt_[static_cast<int>(errand_)] = engine_.time().time + kRetryAfter;
        ClosePanel();
    }
}

// Buys one dish after another over several frames: a tap on one call, and the price missing from
// the wallet on a later one. tries_ counts dishes here, so only the first raises meals_.
bool BotErrands::ServeWarteg() {
    const WartegManager* warteg = engine_.FindObjectOfType<WartegManager>();
    const StaminaPlayer* stamina = engine_.FindObjectOfType<StaminaPlayer>();
    if (!warteg || !stamina) return true;
    const int money = Money();
    if (money < moneyAtCounter_) {
        // A dish went down: its price left the wallet.
        ++dishes_;
        achieved_ = true;
        if (tries_++ == 0) ++meals_;
        moneyAtCounter_ = money;
    }
    const LifeNeeds needs = LifeNeeds::Read(engine_);
    if (stamina->currentStamina >= needs.EatTo()) return true;
    // The dish with the most stamina for its price that leaves a full tank's price in the wallet.
    const ItemWarteg* best = nullptr;
    // With 50000 in the wallet and a tank costing 40000, 10000 is spare, so a dish at 12000 is
    // passed over. Among those left, 30 stamina for 10000 beats 20 for 8000. A price of zero is
    // skipped, as it would be divided by.
    const int spare = money - needs.tankPrice;
    for (const ItemWarteg* item : warteg->listItem) {
        if (item->price <= 0 || item->price > spare) continue;
        if (!best || static_cast<float>(item->stamina) / static_cast<float>(item->price) >
                         static_cast<float>(best->stamina) / static_cast<float>(best->price))
            best = item;
    }
    if (!best) return true;
    hands_.Tap(best->buttonBuy);
    return false;
}

bool BotErrands::ServeKos() {
    KosManager* kos = GameManager::Instance ? GameManager::Instance->kosManager : nullptr;
    if (!kos) return true;
    if (kos->kosTelahDibayar) {
        // Rent found already paid, without a tap from here, is not counted as an achievement. A
        // wallet no thinner than at the start shows that the advert paid.
        if (tries_ > 0) {
            ++rentPaid_;
            achieved_ = true;
            if (Money() >= moneyAtCounter_) {
                ++rentByAdvert_;
                rentAdvertRupiah_ += kos->TotalBiayaKos();
            }
        }
        return true;
    }
    if (tries_ >= kPayTries) return true;
    // The landlady takes the rent only from a wallet holding more than it; short, her advert pays.
    const bool canPay = Money() > kos->TotalBiayaKos();
    if (TapNamed(canPay ? "TombolBayarKos" : "TombolIklanKos")) ++tries_;
    return false;
}

bool BotErrands::ServeBank() {
    BankManager* bank = GameManager::Instance ? GameManager::Instance->bankManager : nullptr;
    // Both tabs are indexed below, so fewer than two ends the visit.
    if (!bank || bank->listButtonKategori.size() < 2) return true;
    if (errand_ == Errand::RepayBill) {
        if (bank->totalTagihan <= 0) {
            if (tries_ > 0) ++billsRepaid_;
            achieved_ = true;
            return true;
        }
        if (tries_ >= kPayTries) return true;
        Button* billTab = bank->listButtonKategori[1];
        // A tab that can still be tapped is not the page on show. It is tapped first, and the pay
        // button is only tried once the tab has stopped being interactable.
        if (billTab->interactable) {
            hands_.Tap(billTab);
            return false;
        }
        if (TapNamed("TombolBayarTagihan")) ++tries_;
        return false;
    }
    // A loan for a full tank and a meal, taken only with no bill outstanding.
    if (bank->totalTagihan > 0) {
        // An outstanding bill after a tap shows that the loan went through. One that was there on
        // arrival also ends the visit, without being counted as a loan.
        if (tries_ > 0) ++loans_;
        achieved_ = true;
        return true;
    }
    if (tries_ >= kPayTries) return true;
    Button* loanTab = bank->listButtonKategori[0];
    if (loanTab->interactable) {
        hands_.Tap(loanTab);
        return false;
    }
    const BensinMotor* tank = engine_.FindObjectOfType<BensinMotor>();
    const LifeNeeds needs = LifeNeeds::Read(engine_);
    // Litres are rounded up so the loan covers a full tank: 4.2 litres count as 5, and at 10000 a
    // litre with a 15000 meal the amount is 65000.
    const int litres = tank ? static_cast<int>(std::ceil(tank->tankyMotorLiter)) : 1;
    const int amount = litres * needs.litrePrice + needs.mealPrice;
    // The loan button is left alone until the field has been seen to hold the amount.
    if (!typed_) {
        typed_ = TypeAmount("InputPinjaman", amount);
        return false;
    }
    if (TapNamed("TombolPinjam")) ++tries_;
    return false;
}

// Takes one small step per call and returns true only when the field already reads exactly the
// wanted digits: tap for focus, clear, type, then check on a later call. Any other text is cleared
// and typed again, with kCounterLimit as the end of it.
bool BotErrands::TypeAmount(const char* field, int amount) {
    GameObject* object = Shown(field);
    InputField* input = object ? object->GetComponent<InputField>() : nullptr;
    Input* keys = engine_.service<Input>();
    if (!input || !keys) return false;
    const std::string digits = std::to_string(amount);
    if (!input->isFocused()) {
        hands_.TapAt(object->transform());
        return false;
    }
    if (input->text() == digits) return true;
    // Clear what the field holds, a key at a time, then type the amount.
    if (!input->text().empty()) {
        keys->InjectKey(Key::Backspace, true);
        keys->InjectKey(Key::Backspace, false);
        return false;
    }
    keys->InjectText(digits);
    return false;
}

// Repairs one row at a time and sees each one by the wallet getting thinner. The first repair of a
// visit also raises services_.
bool BotErrands::ServeBengkel() {
    const BengkelManager* bengkel = GameManager::Instance ? GameManager::Instance->bengkelManager : nullptr;
    if (!bengkel || bengkel->listButtonKategori.size() < 2) return true;
    if (Money() < moneyAtCounter_) {
        ++repairs_;
        achieved_ = true;
        if (tries_++ == 0) ++services_;
        moneyAtCounter_ = Money();
    }
    // The service rows are on the second page.
    Button* serviceTab = bengkel->listButtonKategori[1];
    if (serviceTab->interactable) {
        hands_.Tap(serviceTab);
        return false;
    }
    // One litre's price is held back so that the motorcycle can still be fuelled. With 28000 and a
    // litre at 10000, a repair for 20000 is left undone even if its value is low.
    const int spare = Money() - LitrePrice(engine_);
    for (const ItemBengkelServis* row : bengkel->listItemServis) {
        const Button* fix = row->buttonServis;
        const bool low = row->sliderStatus && row->sliderStatus->value() < static_cast<float>(kRepairBelow);
        if (low && fix && fix->interactable && row->priceServis <= spare) {
            hands_.Tap(row->buttonServis);
            return false;
        }
    }
    // No row is both low and affordable any more. If nothing was repaired, achieved_ is still
    // false and Counter sets a retry time.
    return true;
}

bool BotErrands::ClosePanel() {
    Button* close = Within(PlaceOf(errand_).panel, "TombolTutup");
    return close && hands_.Tap(close);
}

void BotErrands::WalkBack(const Street& street) {
    if (street.rider.d_IsNaikMotor) return Finish();
    GameObject* enter = street.rider.enterButton;
    if (enter && enter->activeInHierarchy()) {
        hands_.ReleaseAxes();
        hands_.Tap(enter->GetComponent<Button>());
        return;
    }
    const Vec3 at = street.rider.transform().position();
    const Vec3 seat = street.motor.TransformPoint(kSeatSide);
    // walk_ may still hold the way in, or the motorcycle may have been moved; an end more than a
    // metre from the seat is planned anew. inLeg_ is not reset, so kWalkLimit covers the whole way
    // back.
    if (walk_.empty() || Flat(walk_.back(), seat) > 1.f) {
        walk_ = WalkPath(engine_, at, seat);
        walkNext_ = 0;
    }
    // Beyond that the riding code's own walk to the motorcycle takes over.
    if (!WalkAlong(at)) Finish();
}

void BotErrands::RideOut(const Street& street) {
    // True on the leg's first frame only, so the route is planned once and then followed.
    if (inLeg_ <= engine_.time().deltaTime) {
        // Back out to the street, so the workshop's zone can be ridden into again next time.
        route_.clear();
        const NavMesh* nav = engine_.service<NavMesh>();
        const Vec3 at = street.motor.position();
        NavMeshHit kerb;
        NavMeshPath path;
        if (nav && nav->SamplePosition(at, kStationExitRadius, navareas::Bit(navareas::kJalanan), kerb) &&
            nav->CalculatePath(at, kerb.position, NavMesh::kAllAreas, path) && path.corners.size() >= 2)
            route_ = std::move(path.corners);
        riding_.newTrip();
    }
    // No route out, a rider on foot, arrival and the time limit all end the errand; an empty route
    // is tested first, so rideTo is not called with it.
    if (route_.empty() || !street.rider.d_IsNaikMotor || riding_.rideTo(route_) || inLeg_ > kRideOutLimit)
        Finish();
}

// A null or empty name finds nothing, so callers can pass a place's names without checking them.
GameObject* BotErrands::Shown(const char* name) const { return name && *name ? engine_.Find(name) : nullptr; }

bool BotErrands::TapNamed(const char* name) {
    GameObject* object = Shown(name);
    return object && hands_.Tap(object->GetComponent<Button>());
}

Button* BotErrands::Within(const char* panel, const char* name) const {
    GameObject* scope = Shown(panel);
    Transform* found = scope ? scope->transform().FindDeep(name) : nullptr;
    return found ? found->gameObject().GetComponent<Button>() : nullptr;
}

// Without a GameManager the wallet reads as empty, so nothing is bought.
int BotErrands::Money() const { return GameManager::Instance ? GameManager::Instance->Money() : 0; }

void BotErrands::Fill(JsonValue& out) const {
    out.Set("sleeps", room_.sleeps());
    // Rounded to one decimal: 7.46 hours become 74.6, then 75, and are reported as 7.5.
    out.Set("hours_slept", std::round(room_.hoursSlept() * 10.0) / 10.0);
    out.Set("home_visits", homeVisits_);
    out.Set("meals", meals_);
    out.Set("dishes", dishes_);
    out.Set("rent_paid", rentPaid_);
    out.Set("workshop_visits", services_);
    out.Set("repairs", repairs_);
    out.Set("loans", loans_);
    out.Set("bills_repaid", billsRepaid_);
    out.Set("errands_given_up", givenUp_);
    // Rent adverts are counted here and not by AdvertRewards, so they are added to its figures
    // before the object is put in the report.
    JsonValue rewards = JsonValue::Object();
    rewards_.Fill(rewards);
    rewards.Set("rent_adverts", rentByAdvert_);
    rewards.Set("rent_adverts_rupiah", static_cast<std::int64_t>(rentAdvertRupiah_));
    out.Set("advert_rewards", rewards);
}

}  // namespace narik
