#pragma once

// Bullet's types appear here: this header is included by the physics .cpp files alone.

#include <btBulletCollisionCommon.h>

namespace narik::detail {

// Whether two convex shapes overlap (touching counts), measured on the surfaces Bullet's contacts
// use: boxes against boxes as exact boxes; spheres and capsules against anything as the points or
// segments at their core swept by their radius, and a box met by them as its inner box swept by its
// collision margin. Answers boxes, spheres and capsules.
bool CanTellOverlap(const btCollisionShape& shape);
bool ShapesOverlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                   const btTransform& poseB);

}  // namespace narik::detail
