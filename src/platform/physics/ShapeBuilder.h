#pragma once

// Internals of the physics service: the Bullet shapes behind the colliders. Included by this
// folder's .cpp files only.

class btCollisionShape;

namespace narik {

class Collider;

namespace detail {

struct ColliderState;

// Builds into `state` the Bullet shape the collider's description asks for, at its object's current
// scale (a mesh keeps its scaled vertices and its internal-edge map there too). Leaves no shape for
// a collider that has none (a wheel, an empty mesh).
void BuildColliderShape(const Collider& collider, ColliderState& state);

// The volume of a box, sphere or capsule shape (0 for others), by which a body's colliders share
// its mass.
float ShapeVolume(const btCollisionShape& shape);

}  // namespace detail
}  // namespace narik
