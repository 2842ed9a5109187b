#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/nav/NavAreas.h"
#include "platform/nav/NavMeshPath.h"

namespace narik {

class NavMesh;

// Walks its object over the navigation mesh: give it a destination and, every frame in the agents'
// stage, the crowd steers it along the route (avoiding other agents) and its transform follows,
// turned toward where it goes. Disabling the agent, or its object, takes it out of the crowd and
// forgets its path. Needs the NavMesh service; until a mesh exists it waits, path pending.
class NavMeshAgent : public Component {
  public:
    float speed = 3.5f;            // top speed, m/s
    float angularSpeed = 120.f;    // turn rate, degrees/s
    float acceleration = 8.f;      // m/s²
    float stoppingDistance = 0.f;  // stands this close to the destination
    float radius = 0.5f;
    float height = 2.f;
    int areaMask = navareas::kAllAreas;
    bool isStopped = false;      // brakes and waits, keeping its path
    bool updatePosition = true;  // the object follows the agent
    bool updateRotation = true;  // the object turns toward its motion

    // Plans the route to `target` (near the mesh). False when no route can be found from here.
    bool SetDestination(Vec3 target);
    Vec3 destination() const { return destination_; }
    // Distance left along the route; infinite while the route is not known yet, 0 without a destination.
    float remainingDistance() const;
    bool hasPath() const { return hasDestination_ && following_ && !pending_; }
    bool pathPending() const { return hasDestination_ && pending_; }
    NavMeshPathStatus pathStatus() const {
        return hasDestination_ ? status_ : NavMeshPathStatus::PathInvalid;
    }
    Vec3 velocity() const { return velocity_; }
    bool isOnNavMesh() const { return crowdId_ >= 0; }
    // Moves the agent (and its object) to the mesh point nearest `position`, dropping its path.
    bool Warp(Vec3 position);
    void ResetPath();

    // --- Driven by the NavMesh service ---
    void BeforeCrowdUpdate(NavMesh& navMesh);
    void AfterCrowdUpdate(float deltaTime);
    void LeaveCrowd();
    void DetachFromService();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    bool ConnectToService();
    bool JoinCrowd(Vec3 position);
    bool Plan();
    bool StartLeg();
    // The rotation that turns the object toward its motion this frame; false when it stands.
    bool FacingMotion(float deltaTime, Quat& rotation) const;

    NavMesh* service_ = nullptr;
    int crowdId_ = -1;
    bool hasDestination_ = false;
    bool planned_ = false;  // the current destination has been handed to the crowd
    bool pending_ = false;
    bool following_ = false;
    bool arrived_ = false;
    bool holding_ = false;  // braked for isStopped
    bool nextLeg_ = false;  // the next leg is being searched; the agent still has its path
    bool warnedOffMesh_ = false;
    Vec3 destination_{};
    // The crowd's corridors hold a few hundred polygons at most, so a long route is walked in legs:
    // the crowd steers to a point on the route not far ahead, and the route is planned again from
    // wherever the agent is as that point comes near.
    std::vector<Vec3> route_;  // ends at the destination, or as near it as the mesh allows
    Vec3 legTarget_{};
    float beyondLeg_ = 0.f;  // route length after the leg's end
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
    float remaining_ = 0.f;
    Vec3 velocity_{};
    Vec3 lastWritten_{};
};

}  // namespace narik
