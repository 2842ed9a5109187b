/*
 * Runs a ride order from its random arrival to the payout. A check that keeps rescheduling itself
 * may start an offer, which places customer and destination, then lets two delayed steps plan the
 * route and price it while a countdown routine runs beside them. TerimaOrderan stops the
 * countdown; TolakOrderan is the common way back to idle, also used by timeout, cancelling and
 * finishing. dapatOrderan marks a held order and blocks new offers until then. Counters and ride
 * entries live in the key-value store, and historyBuilt_ remembers how many entries have been
 * taken in.
 */
#include "orders/Kiv_OrderManager.h"

#include <algorithm>
#include <numeric>

#include "core/GameLayers.h"
#include "core/GameManager.h"
#include "core/Saturating.h"
#include "orders/AnimasiHP.h"
#include "orders/DistanceToPrice.h"
#include "orders/NPCNaikMotor.h"
#include "orders/PathGPS.h"
#include "orders/RandomizeNPCChar.h"
#include "orders/RideHistoryEntry.h"
#include "orders/RideRating.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Format.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/AudioManager.h"

namespace narik {

namespace {
constexpr const char* kCountdown = "DurasiTerimaOrderan";
constexpr float kCalculationStep = 0.0625f;  // a sixteenth of a second between route and fare
constexpr float kProbeRadius = 0.1f;
constexpr float kMeshLift = 0.1f;
constexpr float kStatusPopUpDuration = 0.5f;
constexpr float kStatusPopUpStay = 1.f;
constexpr const char* kAreaTag = "Area";
// The blank between "Mendapatkan" and "Orderan" is a no-break space, so the pair never splits.
constexpr const char* kOfflineText = "Ojol Offline!\nKamu Tidak Akan Mendapatkan\u00A0Orderan";
constexpr const char* kOnlineText = "Ojol Online!\nKamu Bisa Mendapatkan\u00A0Orderan";
const Color kOfflineColor{0.75f, 0.f, 0.f, 1.f};
const Color kOnlineColor{0.f, 0.75f, 0.f, 1.f};
}  // namespace

void Kiv_OrderManager::Awake() {
    // Invoke refers to these operations by name, so each string here must match the one used when
    // scheduling, and registration has to come before Start schedules the first check.
    RegisterOperation("CheckOrderanRate", [this] { CheckOrderanRate(); });
    RegisterOperation("WaitCalculation", [this] { WaitCalculation(); });
    RegisterOperation("WaitCalculation2", [this] { WaitCalculation2(); });
}

KeyValueStore* Kiv_OrderManager::store() const { return engine().service<KeyValueStore>(); }

void Kiv_OrderManager::Start() {
    // True matters here: historyBuilt_ is still 0, so passing false would treat every stored ride
    // as just finished, rate it again and overwrite its entry.
    ShowHistoryCustomer(true);
    SetTotalOrderProfile();
    SetOrderSelesaiProfile();
    SetOrderBatalProfile();
    SetSaldoProfile();
    const NavMesh* nav = engine().service<NavMesh>();
    const int area = nav ? nav->GetAreaFromName(namaAreaNavMesh) : -1;
    if (nav && area < 0)
        Log::Warning("Kiv_OrderManager: no navigation area \"" + namaAreaNavMesh +
                     "\"; customers may stand anywhere");
    // The area index becomes one bit of the mask: index 3 gives 1 << 3 = 8. Without a mesh or a
    // matching name, all areas are allowed.
    navMeshAreaMask = area < 0 ? NavMesh::kAllAreas : 1 << area;
    Invoke("CheckOrderanRate", RandomCheckInterval());
    TakeTriangulation();
}

void Kiv_OrderManager::TakeTriangulation() {
    if (const NavMesh* nav = engine().service<NavMesh>()) triangulation = nav->CalculateTriangulation();
}

// Accepts null, so callers can switch optional buttons and panels without checking each one.
void Kiv_OrderManager::SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// --- Status ---

void Kiv_OrderManager::TombolStatusAplikasi() {
    // Going offline only keeps CheckOrderanRate from starting offers; an order already held runs
    // on.
    statusAplikasi = !statusAplikasi;
    if (statusAplikasiImage) statusAplikasiImage->color = statusAplikasi ? kOnlineColor : kOfflineColor;
    if (statusAplikasiText) statusAplikasiText->text = statusAplikasi ? kOnlineText : kOfflineText;
    AnimasiPanelStatusAplikasiShow();
}

void Kiv_OrderManager::AnimasiPanelStatusAplikasiShow() {
    TweenSystem* tweens = engine().service<TweenSystem>();
    if (!tweens || !panelStatusAplikasi) return;
    // A second toggle within the animation starts it over instead of racing the pending hide.
    tweens->Cancel(*panelStatusAplikasi);
    // Growing takes 0.5 s, then the completion callback starts the hide, which waits 1 s and
    // shrinks for 0.5 s, so one toggle keeps the panel up for about 2 s.
    tweens->Scale(*panelStatusAplikasi, {1, 1, 1}, kStatusPopUpDuration)
        .SetEase(Ease::OutBack)
        .OnComplete([this] { AnimasiPanelStatusAplikasiHide(); });
}

void Kiv_OrderManager::AnimasiPanelStatusAplikasiHide() {
    TweenSystem* tweens = engine().service<TweenSystem>();
    if (!tweens || !panelStatusAplikasi) return;
    tweens->Scale(*panelStatusAplikasi, {0, 0, 0}, kStatusPopUpDuration)
        .SetDelay(kStatusPopUpStay)
        .SetEase(Ease::InBack);
}

// --- Arrival ---

float Kiv_OrderManager::RandomCheckInterval() {
    return engine().random().Range(minCheckInterval, maxCheckInterval);
}

void Kiv_OrderManager::CheckOrderanRate() {
    const float r = engine().random().Value();
    // With the defaults a check comes every 3 to 10 s, 6.5 on average, and one in ten succeeds, so
    // an idle online driver waits roughly 65 s for an offer.
    if (r < getOrderanPersentage / 100.f && !dapatOrderan && statusAplikasi) DapatOrderan();
    // Scheduled again whatever the outcome, even while an order is held; otherwise offers would
    // end after the first check.
    Invoke("CheckOrderanRate", RandomCheckInterval());
}

void Kiv_OrderManager::DapatOrderan() {
    // A countdown left over from an earlier offer would go on ticking against this one, because
    // its loop tests only dapatOrderan.
    StopRoutine(kCountdown);
    dapatOrderan = true;
    // Stays false until WaitCalculation2 has run, two steps of 0.0625 s later, so the previous
    // offer's fare is not taken for this one.
    d_OrderPriced = false;
    if (orderanButton) orderanButton->interactable = true;
    if (playerHp) {
        playerHp->OpenPopup();
        playerHp->TombolOrderan();
    }
    if (customer) customer->SetActive(true);
    if (randomNPC) randomNPC->RandomTheNPC();
    // The customer is placed before the destination, which falls back on the customer's position
    // when there is no navigation mesh.
    if (customer) customer->transform().SetPosition(CustomerRandomPos(3.f));
    if (tujuanCustomer) tujuanCustomer->transform().SetPosition(TujuanCustomerRandomPos(0.f));
    Invoke("WaitCalculation", kCalculationStep);
    StartRoutine(kCountdown, DurasiTerimaOrderan());
}

// Takes a random point in a sphere around the phone's object and snaps it to the allowed mesh
// within the same radius. The two distances can add up: with the default 200 the result may lie up
// to 400 from the centre. Without a mesh or a hit the centre itself is returned, and yOffset is
// not applied.
Vec3 Kiv_OrderManager::CustomerRandomPos(float yOffset) {
    const Vec3 c = playerHp ? playerHp->transform().position() : transform().position();
    const NavMesh* nav = engine().service<NavMesh>();
    if (!nav) return c;
    const Vec3 candidate = c + engine().random().InsideUnitSphere() * spawnCustomerRadius;
    NavMeshHit hit;
    if (!nav->SamplePosition(candidate, spawnCustomerRadius, navMeshAreaMask, hit)) return c;
    return hit.position + Vec3{0.f, yOffset, 0.f};
}

bool Kiv_OrderManager::TouchesRoad(Vec3 point) const {
    PhysicsWorld* physics = engine().service<PhysicsWorld>();
    // Without physics every point counts as off the road, so the first destination draw is
    // accepted.
    if (!physics) return false;
    // The mesh floats up to half a voxel above the surface it was built from, a hair above the
    // probe's reach: the probe looks from the surface under the vertex.
    const Vec3 surface = point - Vec3{0.f, kMeshLift, 0.f};
    for (Collider* c : physics->OverlapSphere(surface, kProbeRadius))
        if (c->gameObject().layer == layers::kJalanan) return true;
    return false;
}

Vec3 Kiv_OrderManager::TujuanCustomerRandomPos(float yOffset) {
    // A mesh built in the background after the first frame is taken when the first order needs it.
    if (triangulation.vertices.empty()) TakeTriangulation();
    const std::vector<Vec3>& vertices = triangulation.vertices;
    const Vec3 up{0.f, yOffset, 0.f};
    if (vertices.empty()) {
        Log::Warning("Kiv_OrderManager: no navigation mesh; the destination is the pick-up area");
        return (customer ? customer->transform().position() : transform().position()) + up;
    }
    // The draw is bounded: in a city with yards a few draws find one (with a third of the vertices
    // off the road, 64 draws all fail once in ten billion orders); a mesh of road alone would
    // otherwise hang the game.
    Vec3 candidate{};
    for (int i = 0; i < kMaxDestinationDraws; ++i) {
        candidate = vertices[static_cast<std::size_t>(
                        engine().random().Range(0, static_cast<int>(vertices.size())))] +
                    up;
        // The probe tests the point with yOffset already added, so the offset has to stay small: a
        // raised probe no longer reaches the road beneath the vertex. DapatOrderan passes 0.
        if (!TouchesRoad(candidate)) return candidate;
    }
    Log::Warning("Kiv_OrderManager: no destination off the road in " + std::to_string(kMaxDestinationDraws) +
                 " draws; taking the nearest one");
    // The search starts from the last failed draw. The offset is taken off first because the
    // stored vertices are not raised, then added back to the result.
    return NearestOffRoadVertex(candidate - up) + up;
}

Vec3 Kiv_OrderManager::NearestOffRoadVertex(Vec3 from) const {
    const std::vector<Vec3>& vertices = triangulation.vertices;
    // Sorts indices rather than the vertices, so the shared triangulation keeps its order. Squared
    // distance ranks the same as distance and saves the root.
    std::vector<std::size_t> order(vertices.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return (vertices[a] - from).SqrLength() < (vertices[b] - from).SqrLength();
    });
    // Probing from the nearest outwards means the physics queries stop at the first vertex that is
    // off the road.
    for (std::size_t i : order)
        if (!TouchesRoad(vertices[i])) return vertices[i];
    // Nothing but road: the order still needs somewhere to go, and the roadside is such a place.
    return from;
}

void Kiv_OrderManager::WaitCalculation() {
    if (gps && distanceToPrice && customer && tujuanCustomer)
        gps->CalculatePathToDistance(customer->transform().position(), tujuanCustomer->transform().position(),
                                     distanceToPrice->offerRoute);
    // Scheduled even when a reference above is missing, so the offer still reaches the step that
    // marks it priced.
    Invoke("WaitCalculation2", kCalculationStep);
}

void Kiv_OrderManager::WaitCalculation2() {
    if (distanceToPrice) distanceToPrice->CalculatePrice();
    CheckAreas();
    // Set last, once the fare and area texts are written, because the order card takes this flag
    // as the sign that they are ready.
    d_OrderPriced = true;
}

// Writes name only when a tagged volume is found, so callers must test the result before using it.
bool Kiv_OrderManager::AreaNameAt(Vec3 point, std::string& name) const {
    PhysicsWorld* physics = engine().service<PhysicsWorld>();
    if (!physics) return false;
    bool found = false;
    for (Collider* c : physics->OverlapSphere(point, kProbeRadius))
        if (c->gameObject().CompareTag(kAreaTag)) {
            name = c->gameObject().name;
            found = true;
        }
    return found;
}

void Kiv_OrderManager::CheckAreas() {
    std::string name;
    if (customer && dariText && AreaNameAt(customer->transform().position(), name)) dariText->text = name;
    if (tujuanCustomer && tujuanText && AreaNameAt(tujuanCustomer->transform().position(), name))
        tujuanText->text = name;
}

// Shows the seconds left and rejects the order when they run out. With the default 5 the text goes
// 5, 4, 3, 2, 1, 0 and zero also stays for a second, so an offer lasts 6 s. TolakOrderan clears
// dapatOrderan, which ends the loop.
Routine Kiv_OrderManager::DurasiTerimaOrderan() {
    int n = format::TruncateToInt(durasiDapatOrderan);
    while (dapatOrderan) {
        if (textDurasiDapatOrderan) textDurasiDapatOrderan->text = std::to_string(n);
        co_await WaitSeconds(1.0);
        if (n <= 0)
            TolakOrderan();
        else
            --n;
    }
}

// --- The order's ends ---

void Kiv_OrderManager::TerimaOrderan() {
    orderanDiterima = true;
    // dapatOrderan stays true through the ride to hold off new offers, so the countdown must be
    // stopped here or it would reject the accepted order at zero.
    StopRoutine(kCountdown);
}

// Puts the order back to idle and returns the phone to the profile screen. It leaves the counters
// alone, so a plain rejection or a timeout is not counted. A countdown still running ends after
// its current wait, when its loop sees dapatOrderan cleared.
void Kiv_OrderManager::TolakOrderan() {
    dapatOrderan = false;
    if (orderanButton) orderanButton->interactable = false;
    orderanDiterima = false;
    if (customer) {
        customer->SetActive(false);
        if (auto* seat = customer->GetComponent<NPCNaikMotor>()) seat->NPCTidakDiMotor();
    }
    if (playerHp) playerHp->TombolProfile();
}

void Kiv_OrderManager::BatalkanOrderan() {
    SetShown(selesaiButton, false);
    SetShown(panelBatalkan, false);
    SetShown(batalkanButton, false);
    SetShown(terimaButton, true);
    SetShown(tolakButton, true);
    // The stored counter goes up before its text is refreshed, since the profile methods read the
    // store and keep no copy. A cancelled ride counts in both the total and the cancelled number.
    AddToCounter(totalOrderKey);
    SetTotalOrderProfile();
    AddToCounter(orderBatalKey);
    SetOrderBatalProfile();
    TolakOrderan();
}

// Handles the arrival: brings up the order screen with the finish button and takes the customer
// away. dapatOrderan stays set, so no new offer can start before SelesaikanOrderan collects the
// fare.
void Kiv_OrderManager::OrderanSelesai() {
    if (playerHp) {
        playerHp->BukaHP();
        playerHp->OpenOjolApp();
        playerHp->TombolOrderan();
    }
    SetShown(selesaiButton, true);
    SetShown(panelBatalkan, false);
    SetShown(batalkanButton, false);
    SetShown(terimaButton, false);
    SetShown(tolakButton, false);
    orderanDiterima = false;
    if (customer) {
        customer->SetActive(false);
        if (auto* seat = customer->GetComponent<NPCNaikMotor>()) seat->NPCTidakDiMotor();
    }
}

void Kiv_OrderManager::SelesaikanOrderan() {
    SetShown(selesaiButton, false);
    SetShown(panelBatalkan, false);
    SetShown(batalkanButton, false);
    SetShown(terimaButton, true);
    SetShown(tolakButton, true);
    TolakOrderan();
    AddToCounter(totalOrderKey);
    SetTotalOrderProfile();
    AddToCounter(orderSelesaiKey);
    SetOrderSelesaiProfile();
    // Still the fare of the ride just closed: TolakOrderan does not change the price, and only a
    // later offer's calculation replaces it.
    const int fare = distanceToPrice ? format::TruncateToInt(distanceToPrice->price) : 0;
    if (GameManager* wallet = GameManager::Instance)
        wallet->AddMoney(fare);
    else
        Log::Warning("Kiv_OrderManager: no GameManager, the fare of " + std::to_string(fare) + " is lost");
    SetSaldoProfile();
    // Raises the ride count without writing an entry. ShowHistoryCustomer(false) then finds the
    // count above historyBuilt_ and fills the gap with the rated ride.
    AddToCounter(historyKey);
    if (AudioManager::instance) AudioManager::instance->PlaySfx("GetMoney", false);
}

void Kiv_OrderManager::ShowHistoryCustomer(bool isStart) {
    KeyValueStore* s = store();
    // A missing or negative stored count becomes 0, which the loops and the average below treat as
    // an empty history.
    const int n = std::max(s ? s->GetInt(historyKey, 0) : 0, 0);
    if (!kontenHistory && n > 0) Log::Warning("Kiv_OrderManager: no history list to show the rides in");
    if (isStart) {
        // The average counts every stored rating; only the newest entries get a line.
        totalRatings = s ? RideHistoryEntry::SumOfStoredRatings(*s, n) : 0;
        for (int i = std::max(n - kShownHistoryLines, historyBuilt_); s && i < n; ++i)
            AddHistoryLine(RideHistoryEntry::Load(*s, i), i);
    } else {
        // Entries are written from the stored count, never from the lines on the screen, so a ride
        // always lands after the last one kept.
        for (int i = historyBuilt_; s && i < n; ++i) {
            RideHistoryEntry entry = RateFinishedRide();
            entry.Save(*s, i);
            totalRatings += entry.rating;
            AddHistoryLine(entry, i);
        }
        // Restored only after the loop, because rating the finished ride needs the score its
        // crashes left.
        d_CrashingScore = rating::kFullCrashingScore;
    }
    // Moves forward only, so a stored count that has dropped does not make later calls take in the
    // same rides again.
    historyBuilt_ = std::max(historyBuilt_, n);
    DropOldestHistoryLines();
    if (starFilling) starFilling->fillAmount = rating::AverageStarFill(totalRatings, n);
}

void Kiv_OrderManager::AddHistoryLine(const RideHistoryEntry& entry, int index) {
    if (kontenHistory) entry.AddLine(engine(), kontenHistory->transform(), historyPrefabs, index);
}

void Kiv_OrderManager::DropOldestHistoryLines() {
    if (!kontenHistory) return;
    Transform& list = kontenHistory->transform();
    // The newest line is first, so the oldest are at the end.
    while (list.childCount() > kShownHistoryLines) {
        Transform* oldest = list.GetChild(list.childCount() - 1);
        oldest->SetParent(nullptr, false);  // out of the list now, gone at the end of the frame
        engine().Destroy(oldest->gameObject());
    }
}

RideHistoryEntry Kiv_OrderManager::RateFinishedRide() {
    RideHistoryEntry entry;
    if (const CustomerScriptable* who = randomNPC ? randomNPC->current() : nullptr) entry.nama = who->nama;
    const float km = distanceToPrice ? distanceToPrice->jarakInKm : 0.f;
    entry.harga = format::General(distanceToPrice ? distanceToPrice->price : 0.f);
    // d_DeliveryTime is read but not set in this class, so it must already hold the ride's time
    // when the history is extended.
    entry.rating = rating::RideStars(CalculateRatingTime(km, d_DeliveryTime), CalculateRatingCrash());
    // Stars count from 1 and review sets from 0, so 4 stars use set 3. A rating of 0 would wrap to
    // a huge index, which the size test below turns away.
    const std::size_t set = static_cast<std::size_t>(entry.rating - 1);
    if (set < reviewCustomer.size() && !reviewCustomer[set].review.empty()) {
        const auto& texts = reviewCustomer[set].review;
        entry.review =
            texts[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(texts.size())))];
    } else {
        Log::Warning("Kiv_OrderManager: no review texts for " + std::to_string(entry.rating) + " stars");
    }
    return entry;
}

int Kiv_OrderManager::CalculateRatingTime(float distance, float deliveryTime) const {
    return rating::TimeRating(distance, deliveryTime);
}

int Kiv_OrderManager::CalculateRatingCrash() const { return rating::CrashRating(d_CrashingScore); }

// Each crash works on the score left by the one before, so losses add up over the ride.
void Kiv_OrderManager::DecreaseScoreCrashing(float rBvel) {
    d_CrashingScore = rating::ScoreAfterCrash(d_CrashingScore, rBvel);
}

// --- Profile ---

void Kiv_OrderManager::AddToCounter(const std::string& key) {
    // Counters live only in the store: read, add one, write back.
    // A counter at the top of its range stays there.
    if (KeyValueStore* s = store()) s->SetInt(key, SaturatingAdd(s->GetInt(key, 0), 1));
}

void Kiv_OrderManager::ShowProfileCount(Text* text, const std::string& key) {
    const KeyValueStore* s = store();
    if (text) text->text = std::to_string(s ? s->GetInt(key, 0) : 0);
}

void Kiv_OrderManager::SetTotalOrderProfile() { ShowProfileCount(totalOrderText, totalOrderKey); }
void Kiv_OrderManager::SetOrderSelesaiProfile() { ShowProfileCount(orderSelesaiText, orderSelesaiKey); }
void Kiv_OrderManager::SetOrderBatalProfile() { ShowProfileCount(orderBatalText, orderBatalKey); }

// Reads the balance from the store, or shows 0 without one. The text does not follow the store by
// itself, so this has to be called after each change.
void Kiv_OrderManager::SetSaldoProfile() {
    const KeyValueStore* s = store();
    if (saldoText) saldoText->text = "Rp. " + std::to_string(s ? s->GetInt(saldoKey, 0) : 0);
}

}  // namespace narik
