#pragma once

#include <vector>

#include "platform/math/Vec.h"

namespace narik {

class Collider;
class Rigidbody;
class GameObject;
class Transform;
class CharacterController;

// One point of a contact, seen from the object receiving the event.
struct ContactPoint {
    Vec3 point;
    Vec3 normal;           // points from the other collider toward this one
    float separation = 0;  // negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// A contact between two solid colliders, as OnCollisionEnter/Stay/Exit receive it. Pointers are valid
// during the call only; keep Refs to hold on to anything.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, if it has one
    // The other body's object when it has a body, else the other collider's object.
    GameObject* gameObject = nullptr;
    // Velocity of the other object relative to this one just before the step that produced the
    // contact (so an impact reports its closing speed, not what is left after the bounce).
    Vec3 relativeVelocity;
    Vec3 impulse;  // total impulse the contact applied during the step
    std::vector<ContactPoint> contacts;

    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts.at(static_cast<std::size_t>(i)); }
};

// A collider the character controller touched during a Move.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the touched collider's body, if any
    GameObject* gameObject = nullptr;
    Vec3 point;
    Vec3 normal;           // surface normal at the point, away from the touched collider
    Vec3 moveDirection;    // normalised displacement of the Move
    float moveLength = 0;  // how far the controller had travelled in the Move when it touched
};

}  // namespace narik
