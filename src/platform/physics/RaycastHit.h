#pragma once

#include "platform/math/Vec.h"

namespace narik {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

// Result of a ray cast. `collider` stays valid until the collider is destroyed.
struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;
    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace narik
