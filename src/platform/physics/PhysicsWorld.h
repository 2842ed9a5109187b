#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RaycastHit.h"

namespace narik {

class Engine;
class Collider;
namespace detail {
class PhysicsScene;
}

// The 3D physics service over Bullet: fixed steps of Time::fixedDeltaTime after every component's
// FixedUpdate, gravity -9.81 on Y, trigger and collision events dispatched after each step, ray casts
// and sphere overlaps. Queries see the world as of the last step (plus colliders added since).
class PhysicsWorld {
  public:
    // Provides the world through engine.services() and hooks its step into the frame.
    static PhysicsWorld& Install(Engine& engine);
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec3 gravity() const;
    void SetGravity(Vec3 g);
    // The layer collision matrix: pairs of layers that never collide (nor trigger) with each other.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    // What QueryTriggerInteraction::UseGlobal means. True: queries report triggers.
    bool queriesHitTriggers = true;
    // The layers a ray cast sees when it is given no mask.
    std::uint32_t defaultQueryMask = layers::kAll;

    // Closest hit along the ray within maxDistance on the masked layers (`defaultQueryMask` when no
    // mask is given). A ray starting inside a convex collider does not report that collider.
    bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = physics::kInfinity,
                 std::optional<std::uint32_t> layerMask = std::nullopt,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = physics::kInfinity,
                 std::optional<std::uint32_t> layerMask = std::nullopt,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Rays from one point cast in order until one hits (a sensor fan): the index of the first that
    // hits, its hit in `hit`, or -1. Each ray sees what Raycast would show it; one walk of the
    // broadphase serves them all.
    int RaycastFirst(Vec3 origin, std::span<const Vec3> directions, RaycastHit& hit, float maxDistance,
                     std::optional<std::uint32_t> layerMask = std::nullopt,
                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = physics::kInfinity,
                                       std::optional<std::uint32_t> layerMask = std::nullopt,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Brings colliders made, moved or changed since the last step into the world now, as every query
    // does before it looks; for a caller that may skip its queries but wants the world in the same
    // state as if it had cast them.
    void SyncColliders();
    // Every collider whose shape overlaps the sphere (exact shapes, not their bounds).
    std::vector<Collider*> OverlapSphere(
        Vec3 center, float radius, std::uint32_t layerMask = layers::kAll,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // One physics step of `dt` seconds; the installed stage handler calls it with fixedDeltaTime.
    void Step(float dt);
    // Draws bodies that ask for it between their last two steps (see Rigidbody::SetInterpolate).
    // Off by default, so headless runs see exactly the stepped poses.
    void SetInterpolation(bool on);
    bool interpolation() const;
    // Number of bodies and standalone collision objects in the Bullet world (for tests and stats).
    int objectCount() const;
    // Changes whenever a body joins or leaves the world (made, switched on or off, rebuilt, destroyed).
    std::uint64_t bodyGeneration() const;

    detail::PhysicsScene& scene() { return *scene_; }

  private:
    std::unique_ptr<detail::PhysicsScene> scene_;
};

}  // namespace narik
