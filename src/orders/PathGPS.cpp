/*
 * Guides the rider along an accepted order. Update runs each frame, picks the target, shows or
 * hides the destination marker and triggers the one-off steps for acceptance and boarding. The
 * acceptance step starts a routine that re-plans the route, redraws the line and refreshes the
 * progress bar until the order is no longer accepted. Both sides meet in the fields destination,
 * path and jarakMaxPlayerDestination: Update and its steps set the target and the leg's full
 * length, and the routine reads them.
 */
#include "orders/PathGPS.h"

#include <algorithm>
#include <string>

#include "orders/DistanceToPrice.h"
#include "orders/Kiv_OrderManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Format.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/math/Quat.h"
#include "platform/nav/NavMesh.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace narik {

namespace {
constexpr const char* kRouteLoop = "DrawPathCourotine";
// Search steps a re-plan may take per frame: a route across the city takes a few thousand, which
// in one frame would cost several milliseconds.
constexpr int kReplanStepsPerFrame = 600;
}  // namespace

void PathGPS::Start() {
    path.ClearCorners();
    if (uiBgProgressJarak) {
        // The marker's x range is centred on zero: a bar 300 wide gives -150 to 150.
        const float width = uiBgProgressJarak->rect().width;
        jarakXMinUiPlayer = -0.5f * width;
        jarakXMaxUiPlayer = 0.5f * width;
        uiBgProgressJarak->gameObject().SetActive(false);
    }
    ModifAksiSekaliJalan();
    LogButtonBindings();
}

void PathGPS::LogButtonBindings() const {
    for (Button* button : engine().FindObjectsOfType<Button>(true))
        for (const std::string& binding : button->onClick.namedListeners())
            Log::Info("Button '" + button->gameObject().name + "' calls '" + binding + "'");
}

// Update calls Run on both in the matching phase of an accepted order, and Reset on both in every
// frame without one, which readies them for the next order.
void PathGPS::ModifAksiSekaliJalan() {
    nerimaOrderan = std::make_unique<SekaliJalan>([this] { AcceptanceStep(); });
    nyimpenJarakMaxDest2 = std::make_unique<SekaliJalan>([this] { BoardingStep(); });
}

// Without a customer or a destination marker this returns before the loop is started, so there is
// no guidance for that order.
void PathGPS::AcceptanceStep() {
    if (!orderManager || !orderManager->customer || !orderManager->tujuanCustomer) return;
    CalculatePathToDistance(orderManager->customer->transform().position(),
                            orderManager->tujuanCustomer->transform().position());
    // The leg's length is taken before the loop's first pass, which runs at once and places the
    // marker from it: at the bar's left end.
    if (player && destination)
        jarakMaxPlayerDestination = Vec3::Distance(player->position(), destination->position());
    // Any loop left from an earlier order is stopped first; two of them would write the same path
    // and replan_.
    StopRoutine(kRouteLoop);
    StartRoutine(kRouteLoop, DrawPathCourotine());
    if (uiBgProgressJarak) uiBgProgressJarak->gameObject().SetActive(true);
}

// Boarding begins a second leg, so the full length is measured again and the progress marker
// starts over from the left. The destination marker becomes active only now, because its trigger
// is what completes the delivery. The order manager is used unchecked here, as Update has already
// tested it.
void PathGPS::BoardingStep() {
    GameObject* marker = orderManager->tujuanCustomer;
    if (player && marker)
        jarakMaxPlayerDestination = Vec3::Distance(player->position(), marker->transform().position());
    if (marker) marker->SetActive(true);
}

void PathGPS::FollowWithMinimapCamera() {
    if (!minimapCam || !player) return;
    const Vec3 p = player->position();
    // The camera keeps its own height and takes only x and z from the player. The pitch of 90
    // degrees below makes it look straight down, while the yaw follows the main view.
    minimapCam->SetPosition({p.x, minimapCam->position().y, p.z});
    const float yaw = mainCam ? mainCam->eulerAngles().y : 0.f;
    minimapCam->SetRotation(Quat::Euler({90.f, yaw, 0.f}));
}

void PathGPS::Update() {
    FollowWithMinimapCamera();
    if (!orderManager || !nerimaOrderan) return;
    Transform* customer = orderManager->customer ? &orderManager->customer->transform() : nullptr;
    GameObject* marker = orderManager->tujuanCustomer;
    if (orderManager->orderanDiterima) {
        // This runs before destination is set for the frame. The acceptance step therefore
        // measures to the target left by the frames without an order, which is the customer.
        nerimaOrderan->Run();
        if (orderManager->npcDiMotor) {
            destination = marker ? &marker->transform() : nullptr;
            nyimpenJarakMaxDest2->Run();
        } else {
            destination = customer;
            if (marker) marker->SetActive(false);
        }
    } else {
        destination = customer;
        // Also after a cancel or a reject: the marker's trigger would deliver whoever walks into it.
        if (marker) marker->SetActive(false);
        if (lineRenderer) lineRenderer->SetPositionCount(0);
        if (uiBgProgressJarak) uiBgProgressJarak->gameObject().SetActive(false);
        nerimaOrderan->Reset();
        nyimpenJarakMaxDest2->Reset();
    }
}

void PathGPS::CalculatePathToDistance(Vec3 from, Vec3 to) { CalculatePathToDistance(from, to, path); }

// Both ends are first moved to the nearest mesh point within maxDistancePathFindPlayer. If either
// has none, the function returns before touching the caller's route.
void PathGPS::CalculatePathToDistance(Vec3 from, Vec3 to, NavMeshPath& into) const {
    const NavMesh* nav = engine().service<NavMesh>();
    if (!nav) return;
    NavMeshHit start, end;
    if (!nav->SamplePosition(from, maxDistancePathFindPlayer, NavMesh::kAllAreas, start)) return;
    if (!nav->SamplePosition(to, maxDistancePathFindPlayer, NavMesh::kAllAreas, end)) return;
    nav->CalculatePath(start.position, end.position, NavMesh::kAllAreas, into);
}

void PathGPS::DrawPath() {
    if (!lineRenderer) return;
    std::vector<Vec3> points;
    points.reserve(path.corners.size());
    // Only the drawn copy is raised; the corners in path stay at road height for the length
    // calculation.
    for (Vec3 corner : path.corners) points.push_back(corner + Vec3{0.f, yPathOffset, 0.f});
    lineRenderer->SetPositions(std::move(points));
}

// The two displays use different measures. The text gives the length along the route, so 1234 m
// reads "1.2km", while the marker uses the straight line to the target. With a full length of 800
// and 200 left, t is 0.75, which on a bar from -150 to 150 puts the marker at 75. Driving farther
// away than the start is clamped to the left end.
void PathGPS::UpdateUIProgresJarak() {
    const float left = DistanceToPrice::CalculatePathLength(path);
    if (jarakLeftText) jarakLeftText->text = format::Fixed(left / 1000.f, 1) + "km";
    if (!player || !destination) return;
    const float d = Vec3::Distance(player->position(), destination->position());
    jarakPlayerDenganDestination = d;
    // A leg that starts at its target is already complete.
    const float t = jarakMaxPlayerDestination > 0.f
                        ? math::Clamp((jarakMaxPlayerDestination - d) / jarakMaxPlayerDestination, 0.f, 1.f)
                        : 1.f;
    if (uiPlayerPos) {
        Vec3 local = uiPlayerPos->transform().localPosition();
        local.x = jarakXMinUiPlayer + t * (jarakXMaxUiPlayer - jarakXMinUiPlayer);
        uiPlayerPos->transform().SetLocalPosition(local);
    }
}

NavPathSearch::Outcome PathGPS::BeginReplan(const Transform& target) {
    const NavMesh* nav = engine().service<NavMesh>();
    NavMeshHit start, end;
    if (!nav ||
        !nav->SamplePosition(transform().position(), maxDistancePathFindPlayer, NavMesh::kAllAreas, start) ||
        !nav->SamplePosition(target.position(), maxDistancePathFindPlayer, NavMesh::kAllAreas, end)) {
        // A search begun for an earlier target is dropped too, so it cannot be continued by
        // mistake.
        replan_.Cancel();
        return NavPathSearch::Outcome::Abandoned;
    }
    replan_.Begin(*nav, start.position, end.position, NavMesh::kAllAreas);
    // The first slice runs in this same call, so a short route may be found without waiting a
    // frame.
    return replan_.Continue(kReplanStepsPerFrame);
}

Routine PathGPS::DrawPathCourotine() {
    // The first pass answers at once, so the customer-to-destination route of the acceptance step is
    // replaced in the same frame; later passes spread their search over a few frames.
    bool firstPass = true;
    while (orderManager && orderManager->orderanDiterima) {
        const double began = time().time;
        if (destination && firstPass) {
            CalculatePathToDistance(transform().position(), destination->position());
        } else if (destination) {
            Transform* target = destination;
            NavPathSearch::Outcome outcome = BeginReplan(*target);
            while (outcome == NavPathSearch::Outcome::Searching) {
                co_await NextFrame();
                // The order may have been cancelled or delivered during the wait, so it is checked
                // again after every resume, before the search goes on.
                if (!orderManager || !orderManager->orderanDiterima) co_return;
                if (destination != target) {
                    // The customer got on meanwhile: plan toward the new target instead.
                    target = destination;
                    // With no target left, Abandoned ends the inner loop and the old corners stay.
                    outcome = target ? BeginReplan(*target) : NavPathSearch::Outcome::Abandoned;
                    continue;
                }
                outcome = replan_.Continue(kReplanStepsPerFrame);
            }
            // Until the search ends, path keeps the previous route, so the line does not vanish
            // during planning. Found replaces it, NoPath empties it and Abandoned leaves it as it
            // was.
            if (outcome == NavPathSearch::Outcome::Found)
                replan_.TakeResult(path);
            else if (outcome == NavPathSearch::Outcome::NoPath)
                path.ClearCorners();
        }
        firstPass = false;
        DrawPath();
        UpdateUIProgresJarak();
        // The time spent searching counts toward the interval: with a rate of 0.5 s and a search
        // of 0.1 s the wait is 0.4 s. A search longer than the interval gives zero, not a negative
        // wait.
        co_await WaitSeconds(std::max(0.0, static_cast<double>(pathUpdateRate) - (time().time - began)));
    }
}

}  // namespace narik
