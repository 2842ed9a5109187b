#include "traffic/NPCRoaming.h"

#include "platform/engine/Engine.h"
#include "platform/math/Quat.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "shell/AudioManager.h"
#include "traffic/AreaMask.h"
#include "traffic/CarBoxes.h"

namespace narik {

namespace {
// A destination the crowd cannot route to is given up; the next try waits this long so a walker
// stranded off the road does not plan a route every frame.
constexpr float kRetryAfterNoRoute = 1.f;

bool IsCar(const RaycastHit& hit) {
    if (!hit.collider) return false;
    if (hit.collider->gameObject().CompareTag("Mobil")) return true;
    const Rigidbody* body = hit.collider->attachedRigidbody();
    return body && body->gameObject().CompareTag("Mobil");
}
}  // namespace

void NPCRoaming::PlaySoundHit() {
    if (AudioManager::instance)
        AudioManager::instance->PlaySfx(gender == Gender::FEMALE ? "FemaleHit" : "MaleHit", true);
}

void NPCRoaming::Start() {
    navMeshAreaMask_ = AreaMaskFromName(engine().service<NavMesh>(), namaAreaNavMesh, "NPCRoaming");
    // Routes keep to the same area the destinations are drawn from.
    if (agent && navMeshAreaMask_ != 0) agent->areaMask = navMeshAreaMask_;
    obstacleCheckWait_ = idleTime;
    StartRoutine("Wander", Wander());
}

Routine NPCRoaming::Wander() {
    while (true) {
        Vec3 destination;
        if (!isWandering_ && TryGetRandomNavMeshPosition(destination)) {
            isWandering_ = true;
            MoveToDestination(destination);
            if (!isWandering_) co_await WaitSeconds(kRetryAfterNoRoute);
        }
        co_await NextFrame();
    }
}

bool NPCRoaming::TryGetRandomNavMeshPosition(Vec3& result) {
    result = {};
    const NavMesh* nav = engine().service<NavMesh>();
    if (!nav) return false;
    randomDirection_ = transform().position() + engine().random().InsideUnitSphere() * searchPosisiRadius;
    NavMeshHit hit;
    if (!nav->SamplePosition(randomDirection_, searchPosisiRadius, navMeshAreaMask_, hit)) return false;
    result = hit.position;
    return true;
}

void NPCRoaming::MoveToDestination(Vec3 destination) {
    if (!agent) {
        isWandering_ = false;
        return;
    }
    SetWalking(true);
    agent->isStopped = false;
    agent->speed = engine().random().Range(minWalkSpeed, maxWalkSpeed);
    if (!agent->SetDestination(destination)) {
        // No route from here: stand and choose again shortly instead of waiting for ever.
        SetWalking(false);
        isWandering_ = false;
        return;
    }
    StartRoutine("HandleMovement", HandleMovement());
}

bool NPCRoaming::Arrived() const {
    return agent->hasPath() && agent->remainingDistance() <= agent->stoppingDistance;
}

Routine NPCRoaming::HandleMovement() {
    while (true) {
        if (Arrived()) {
            SetWalking(false);
            isWandering_ = false;
            co_return;
        }
        if (CheckForObstacles()) {
            co_await WaitUntil([this] { return !isHandlingCollision_; });
            agent->isStopped = true;
            SetWalking(false);
            co_await WaitSeconds(obstacleCheckWait_);
            agent->isStopped = false;
            SetWalking(true);
            if (backingFailed_) {
                // Nowhere to back away to: after the pause it goes somewhere else.
                backingFailed_ = false;
                agent->ResetPath();
                SetWalking(false);
                isWandering_ = false;
                co_return;
            }
        }
        co_await NextFrame();
    }
}

bool NPCRoaming::CheckForObstacles() {
    PhysicsWorld* physics = engine().service<PhysicsWorld>();
    if (!physics) return false;
    rayStart_ = transform().position() + rayOffset;
    // The colliders made since the last step join the world at the same moment in the frame as when
    // the car rays were always cast, whether or not any ray is cast below.
    physics->SyncColliders();
    // Only a car can make the pedestrian back away, so a ray that crosses no car's box is not cast:
    // whatever it met first, it would not be a car.
    CarBoxes& cars = CarBoxes::Of(engine());
    if (!cars.AnyWithin(*physics, rayStart_, rayDistance)) return false;
    const Vec3 up = transform().up();
    const Vec3 forward = transform().forward();
    for (float angle : {-frontSensorAngle, 0.f, frontSensorAngle}) {
        const Vec3 direction = Quat::AngleAxis(angle, up) * forward;
        if (!cars.AnyCrossedBy(*physics, rayStart_, direction, rayDistance)) continue;
        RaycastHit hit;
        if (physics->Raycast(rayStart_, direction, hit, rayDistance) && IsCar(hit)) {
            HandleCollision();
            return true;
        }
    }
    return false;
}

void NPCRoaming::HandleCollision() {
    isHandlingCollision_ = true;
    backwardPosition_ = transform().position() - transform().forward() * kBackwardDistance;
    const NavMesh* nav = engine().service<NavMesh>();
    NavMeshHit hit;
    if (nav && nav->SamplePosition(backwardPosition_, kBackwardDistance, navMeshAreaMask_, hit) &&
        agent->SetDestination(hit.position)) {
        SetWalking(true);
        agent->isStopped = false;
        StartRoutine("HandleBackwardMovement", HandleBackwardMovement());
        return;
    }
    // Nothing walkable behind: the pedestrian pauses where it is and then picks a new destination,
    // rather than waiting for a backing-away that never starts.
    backingFailed_ = true;
    isHandlingCollision_ = false;
}

Routine NPCRoaming::HandleBackwardMovement() {
    while (!Arrived()) co_await NextFrame();
    SetWalking(false);
    agent->isStopped = true;
    isHandlingCollision_ = false;
}

void NPCRoaming::SetWalking(bool walking) {
    if (anim) anim->SetBool("walk", walking);
}

}  // namespace narik
