/*
 * Keeps an obstacle's entry in the crowd in step with its object. The component registers with the
 * NavMesh service when enabled, and BeforeCrowdUpdate then joins the crowd if needed and passes on
 * position and velocity. A `crowdId_` below 0 means it has no entry.
 */
#include "platform/nav/NavMeshObstacle.h"

#include "platform/engine/Engine.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMesh.h"

namespace narik {

void NavMeshObstacle::OnEnable() {
    service_ = engine().service<NavMesh>();
    if (service_) service_->Register(*this);
    // Forgets the last position, so a move made while disabled does not show up as a burst of
    // speed.
    hasLast_ = false;
}

void NavMeshObstacle::OnDisable() {
    // Comes before `service_` is cleared, since the crowd is reached through it.
    LeaveCrowd();
    if (service_) service_->Unregister(*this);
    service_ = nullptr;
}

// After an earlier OnDisable this does nothing more, as the id and the service are already reset.
void NavMeshObstacle::OnDestroy() { OnDisable(); }

void NavMeshObstacle::LeaveCrowd() {
    if (crowdId_ >= 0 && service_ && service_->crowd()) service_->crowd()->Remove(crowdId_);
    crowdId_ = -1;
}

// Only forgets the entry and makes no call to the crowd or the service, unlike OnDisable.
void NavMeshObstacle::DetachFromService() {
    crowdId_ = -1;
    service_ = nullptr;
}

void NavMeshObstacle::BeforeCrowdUpdate(NavMesh& navMesh, float deltaTime) {
    service_ = &navMesh;
    NavCrowd* crowd = navMesh.crowd();
    if (!crowd) return;
    const Vec3 at = transform().position();
    // Moving 0.5 units in 0.1 s gives a speed of 5. The first update, or one with no time passed,
    // gives zero and avoids the division.
    const Vec3 velocity = hasLast_ && deltaTime > 0.f ? (at - last_) / deltaTime : Vec3{};
    last_ = at;
    hasLast_ = true;
    if (crowdId_ < 0) crowdId_ = crowd->AddObstacle(at, radius, height);
    if (crowdId_ >= 0 && !crowd->PlaceObstacle(crowdId_, at, velocity)) LeaveCrowd();
}

}  // namespace narik
