#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/math/Vec.h"

namespace narik {

class Animator;
class NavMeshAgent;

enum class Gender : int { MALE = 0, FEMALE = 1 };

// One pedestrian's wandering: walks the road's navigation area from one random destination to the
// next at a random pace, and backs away from a car that stands right in front of it.
class NPCRoaming : public Component {
  public:
    NavMeshAgent* agent = nullptr;
    Animator* anim = nullptr;  // "walk" chooses walking or standing
    Gender gender = Gender::MALE;
    float minWalkSpeed = 1.f;
    float maxWalkSpeed = 2.f;
    std::string namaAreaNavMesh = "Jalanan";
    float searchPosisiRadius = 100.f;
    float idleTime = 5.f;  // standing still after backing away from a car
    Vec3 rayOffset{};      // from the pedestrian's position to where its rays start, world space
    float rayDistance = 2.f;
    float frontSensorAngle = 30.f;  // degrees between the centre ray and each side ray

    // The distance the pedestrian backs away from a car, and how far from that point it may stand.
    static constexpr float kBackwardDistance = 5.f;

    bool isWandering() const { return isWandering_; }
    bool isHandlingCollision() const { return isHandlingCollision_; }
    int navMeshAreaMask() const { return navMeshAreaMask_; }

    void Start() override;
    // The cry of a pedestrian knocked down: "FemaleHit" or "MaleHit" at a random pitch.
    void PlaySoundHit();

  private:
    Routine Wander();
    void MoveToDestination(Vec3 destination);
    Routine HandleMovement();
    bool CheckForObstacles();
    void HandleCollision();
    Routine HandleBackwardMovement();
    bool TryGetRandomNavMeshPosition(Vec3& result);
    bool Arrived() const;
    void SetWalking(bool walking);

    bool isWandering_ = false;
    bool isHandlingCollision_ = false;
    int navMeshAreaMask_ = 0;
    float obstacleCheckWait_ = 5.f;  // idleTime as it was at start
    Vec3 rayStart_{};
    Vec3 backwardPosition_{};
    Vec3 randomDirection_{};
    // Set when the last car could not be backed away from: no walkable point lay behind.
    bool backingFailed_ = false;
};

}  // namespace narik
