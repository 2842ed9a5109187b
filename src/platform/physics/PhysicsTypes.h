#pragma once

#include <cstdint>

#include "platform/engine/Layers.h"
#include "platform/math/Vec.h"

namespace narik {

// Whether a query reports trigger colliders. UseGlobal follows PhysicsWorld::queriesHitTriggers,
// which is true by default: like the engine the game was designed on, ray casts and overlaps DO
// report triggers unless told otherwise (the game finds its "Area" volumes that way).
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// How AddForce and friends interpret their vector.
enum class ForceMode {
    Force,           // newtons, over the physics step (mass-dependent)
    Acceleration,    // m/s², over the physics step (mass-independent)
    Impulse,         // N·s, at once (mass-dependent)
    VelocityChange,  // m/s, at once (mass-independent)
};

// Freeze flags of a rigidbody, about the world axes. Values as the game's data expects them.
enum RigidbodyConstraints : std::uint32_t {
    kConstraintNone = 0,
    kFreezePositionX = 1u << 1,
    kFreezePositionY = 1u << 2,
    kFreezePositionZ = 1u << 3,
    kFreezeRotationX = 1u << 4,
    kFreezeRotationY = 1u << 5,
    kFreezeRotationZ = 1u << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

// What a CharacterController::Move touched, as bit flags.
enum CollisionFlags : std::uint32_t {
    kCollisionNone = 0,
    kCollisionSides = 1,
    kCollisionAbove = 2,
    kCollisionBelow = 4,
};

namespace physics {
inline constexpr float kInfinity = 1e30f;
}  // namespace physics

// An axis-aligned box in world space.
// The shape a collider asks the physics world for, in world units (its object's scale applied).
struct ColliderShape {
    enum class Kind { None, Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::None;
    Vec3 halfExtents{};    // box
    float radius = 0.f;    // sphere, capsule
    float cylinder = 0.f;  // capsule: the straight length between its two caps
    int axis = 1;          // capsule: 0 X, 1 Y, 2 Z
};

struct Bounds {
    Vec3 center;
    Vec3 extents;  // half the size
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.f; }
    bool Contains(Vec3 p) const {
        Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
    }
};

}  // namespace narik
