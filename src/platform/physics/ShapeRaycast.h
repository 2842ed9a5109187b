#pragma once

// Exact ray tests against the convex shapes our colliders are made of, in place of Bullet's iterative
// convex cast. Included by the physics .cpp files only (it names Bullet's types).

#include <LinearMath/btTransform.h>

class btCollisionShape;

namespace narik::detail {

// A ray from `from` along the unit direction `dir`, `length` metres long.
struct RaySegment {
    btVector3 from;
    btVector3 dir;
    btScalar length;
};

// Where a ray enters a shape: distance along it and the outward surface normal there (world space).
struct ShapeEntry {
    btScalar distance;
    btVector3 normal;
};

// Whether `shape` is one ShapeRaycast answers exactly (box, sphere, capsule).
bool HasExactRaycast(const btCollisionShape& shape);

// Where the ray enters `shape` placed at `pose`, at a distance below `limit`. No entry for a ray that
// starts inside (or on) the shape: such a ray leaves it and never hits it. `shape` must be one
// HasExactRaycast accepts.
bool RaycastShape(const btCollisionShape& shape, const btTransform& pose, const RaySegment& ray,
                  btScalar limit, ShapeEntry& entry);

}  // namespace narik::detail
