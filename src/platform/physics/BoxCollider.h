#pragma once

#include "platform/physics/Collider.h"

namespace narik {

// A box around `center` (local to its object), `size` in local units, scaled by the object's scale.
class BoxCollider : public Collider {
  public:
    BoxCollider() = default;
    explicit BoxCollider(Vec3 size, Vec3 center = {}) : center_(center), size_(size) {}

    Vec3 center() const { return center_; }
    Vec3 size() const { return size_; }
    Vec3 localCenter() const override { return center_; }
    ColliderShape Shape(Vec3 absScale) const override;
    Vec3 ClosestPoint(Vec3 point) const override;
    void SetCenter(Vec3 c) {
        center_ = c;
        ShapeChanged();
    }
    void SetSize(Vec3 s) {
        size_ = s;
        ShapeChanged();
    }

  private:
    Vec3 center_{};
    Vec3 size_{1, 1, 1};
};

}  // namespace narik
