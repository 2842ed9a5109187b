#pragma once

// Ray casts and sphere overlaps against the physics scene's Bullet world. Internal to this folder,
// like PhysicsScene.h.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionWorld;

namespace narik {

class Collider;
class Rigidbody;

namespace detail {

class PhysicsScene;

// One ray of several cast together (RaycastTogether).
struct RaySpec {
    Vec3 origin, direction;
    float maxDistance = 0;
    std::uint32_t mask = 0;
    bool hitTriggers = false;
    const Rigidbody* ignoreBody = nullptr;
    const Collider* requester = nullptr;
};
struct RayAnswer {
    bool found = false;
    RaycastHit hit;
};

class PhysicsQueries {
  public:
    PhysicsQueries(PhysicsScene& scene, btBroadphaseInterface& broadphase, btCollisionWorld& world);

    // The nearest hit within maxDistance on the masked layers; `ignoreBody` and `requester` (with
    // every collider the requester cannot collide with) are never reported.
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask, bool hitTriggers,
                 RaycastHit* hit, const Rigidbody* ignoreBody = nullptr, const Collider* requester = nullptr);
    std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask,
                                       bool hitTriggers);
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius, std::uint32_t mask, bool hitTriggers);
    // The same casts answered by Bullet's own narrowphase for every shape, the reference the exact
    // shape tests are checked against.
    bool RaycastWithBulletShapes(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask,
                                 bool hitTriggers, RaycastHit* hit, const Rigidbody* ignoreBody = nullptr,
                                 const Collider* requester = nullptr);
    std::vector<RaycastHit> RaycastAllWithBulletShapes(Vec3 origin, Vec3 direction, float maxDistance,
                                                       std::uint32_t mask, bool hitTriggers);

    // Several rays near each other (a car's wheels, a sensor fan), each answered as Raycast would
    // answer it, from one walk of the broadphase over the box round all of them instead of one walk
    // each. `answers[i]` is ray i's; with `stopAtFirstHit` the rays after the first that hits (in
    // order) are not cast. Returns how many rays were cast.
    int RaycastTogether(const RaySpec* rays, int count, RayAnswer* answers, bool stopAtFirstHit);
    // Rays from one point cast together in order until one hits: its index and hit, or -1.
    int RaycastFirst(Vec3 origin, std::span<const Vec3> directions, float maxDistance, std::uint32_t mask,
                     bool hitTriggers, RaycastHit& hit);

  private:
    bool CastRay(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask, bool hitTriggers,
                 RaycastHit* hit, const Rigidbody* ignoreBody, const Collider* requester, bool exactShapes);
    std::vector<RaycastHit> CastRayAll(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask,
                                       bool hitTriggers, bool exactShapes);

    PhysicsScene& scene_;
    btBroadphaseInterface& broadphase_;
    btCollisionWorld& world_;
    // Scratch space of RaycastTogether and RaycastFirst, kept between calls.
    std::vector<const void*> leaves_;
    std::vector<RaySpec> fan_;
    std::vector<RayAnswer> fanAnswers_;
    struct Segment {
        Vec3 from, to;
        bool valid = false;
    };
    std::vector<Segment> segments_;
};

}  // namespace detail
}  // namespace narik
