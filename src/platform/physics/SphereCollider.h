#pragma once

#include "platform/physics/Collider.h"

namespace narik {

// A sphere of `radius` around `center`; the largest axis of the object's scale scales the radius.
class SphereCollider : public Collider {
  public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, Vec3 center = {}) : center_(center), radius_(radius) {}

    Vec3 center() const { return center_; }
    float radius() const { return radius_; }
    Vec3 localCenter() const override { return center_; }
    ColliderShape Shape(Vec3 absScale) const override;
    Vec3 ClosestPoint(Vec3 point) const override;
    void SetCenter(Vec3 c) {
        center_ = c;
        ShapeChanged();
    }
    void SetRadius(float r) {
        radius_ = r;
        ShapeChanged();
    }

  private:
    Vec3 center_{};
    float radius_ = 0.5f;
};

}  // namespace narik
