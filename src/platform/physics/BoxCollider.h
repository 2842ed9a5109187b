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
