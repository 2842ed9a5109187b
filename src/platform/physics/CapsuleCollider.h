/*
 * Holds a capsule's dimensions in local units and reports each change through ShapeChanged, while
 * the scaled shape is worked out on request.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace narik {

// A capsule: `height` is the full length end to end (caps included), along the local `direction`
// axis (0 = X, 1 = Y, 2 = Z).
class CapsuleCollider : public Collider {
  public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, int direction = 1, Vec3 center = {})
        : center_(center), radius_(radius), height_(height), direction_(direction) {}

    Vec3 center() const { return center_; }
    float radius() const { return radius_; }
    float height() const { return height_; }
    int direction() const { return direction_; }
    Vec3 localCenter() const override { return center_; }
    ColliderShape Shape(Vec3 absScale) const override;
    Vec3 ClosestPoint(Vec3 point) const override;
    // The setters store values as given and then call ShapeChanged; a new setter that alters the
    // shape must do the same.
    void SetCenter(Vec3 c) {
        center_ = c;
        ShapeChanged();
    }
    void SetRadius(float r) {
        radius_ = r;
        ShapeChanged();
    }
    void SetHeight(float h) {
        height_ = h;
        ShapeChanged();
    }
    // An axis outside 0 to 2 is kept here and clamped only where the shape is computed.
    void SetDirection(int axis) {
        direction_ = axis;
        ShapeChanged();
    }

  private:
    Vec3 center_{};
    float radius_ = 0.5f;
    // With the default radius of 0.5 this leaves a straight part of length 1 between the caps.
    float height_ = 2.f;
    int direction_ = 1;
};

}  // namespace narik
