#pragma once

// Ray casts and sphere overlaps against the physics scene's Bullet world. Internal to this folder,
// like PhysicsScene.h.

#include <cstdint>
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

  private:
    bool CastRay(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask, bool hitTriggers,
                 RaycastHit* hit, const Rigidbody* ignoreBody, const Collider* requester, bool exactShapes);
    std::vector<RaycastHit> CastRayAll(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask,
                                       bool hitTriggers, bool exactShapes);

    PhysicsScene& scene_;
    btBroadphaseInterface& broadphase_;
    btCollisionWorld& world_;
};

}  // namespace detail
}  // namespace narik
