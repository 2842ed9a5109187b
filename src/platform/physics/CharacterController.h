#pragma once

#include <cstdint>

#include "platform/physics/Collider.h"

namespace narik {

// An upright capsule moved by code with collide-and-slide: Move(displacement) sweeps it through the
// world, sliding along walls, climbing steps up to stepOffset, staying on walkable slopes (up to
// slopeLimit degrees) and keeping skinWidth clear of everything. It is not pushed by physics; bodies
// meet it as a kinematic capsule. Each collider touched during a move is reported to the components
// of the controller's object through OnControllerColliderHit, after the move.
class CharacterController : public Collider {
  public:
    CharacterController() = default;

    float height() const { return height_; }
    float radius() const { return radius_; }
    Vec3 center() const { return center_; }
    Vec3 localCenter() const override { return center_; }
    // An upright capsule of the controller's own size: the object's scale does not change it.
    ColliderShape Shape(Vec3 absScale) const override;
    const CharacterController* asController() const override { return this; }
    void SetHeight(float h) {
        height_ = h;
        ShapeChanged();
    }
    void SetRadius(float r) {
        radius_ = r;
        ShapeChanged();
    }
    void SetCenter(Vec3 c) {
        center_ = c;
        ShapeChanged();
    }
    float stepOffset = 0.3f;
    float slopeLimit = 45.f;  // degrees
    float skinWidth = 0.08f;
    float minMoveDistance = 0.001f;

    // Moves by `displacement` (world units); returns what was touched as CollisionFlags.
    std::uint32_t Move(Vec3 displacement);
    // Moves by speed × frame time with gravity handled by the controller's own falling; returns grounded.
    bool SimpleMove(Vec3 speed);
    // True when the last Move ended touching ground below.
    bool isGrounded() const { return (flags_ & kCollisionBelow) != 0; }
    std::uint32_t collisionFlags() const { return flags_; }
    // Actual displacement of the last Move over the frame (or physics step) time.
    Vec3 velocity() const { return velocity_; }

  private:
    friend class detail::PhysicsScene;
    float height_ = 2.f;
    float radius_ = 0.5f;
    Vec3 center_{};
    std::uint32_t flags_ = kCollisionNone;
    Vec3 velocity_{};
    float fallSpeed_ = 0.f;
};

}  // namespace narik
