/*
 * Derives the box's physics shape and its closest-point answer from the same local center and
 * size.
 */
#include "platform/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"

namespace narik {

ColliderShape BoxCollider::Shape(Vec3 absScale) const {
    const Vec3 size{std::fabs(size_.x), std::fabs(size_.y), std::fabs(size_.z)};
    const Vec3 h = Vec3::Scale(size, absScale) * 0.5f;
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    // Keeps a flat box at least 0.001 thick on each side of its center; a negative size counts as
    // its absolute value.
    shape.halfExtents = {std::max(h.x, 1e-3f), std::max(h.y, 1e-3f), std::max(h.z, 1e-3f)};
    return shape;
}

Vec3 BoxCollider::ClosestPoint(Vec3 point) const {
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    // Multiplying by the scale gives offsets in world units along the object's axes, so the clamp
    // measures true distances. A point inside the box is left unchanged by it.
    const Vec3 p = Vec3::Scale(t.InverseTransformPoint(point) - center_, scale);
    const Vec3 h = Vec3::Scale(size_, scale) * 0.5f;
    const Vec3 q{std::clamp(p.x, -std::fabs(h.x), std::fabs(h.x)),
                 std::clamp(p.y, -std::fabs(h.y), std::fabs(h.y)),
                 std::clamp(p.z, -std::fabs(h.z), std::fabs(h.z))};
    return t.position() + t.rotation() * (q + Vec3::Scale(center_, scale));
}

}  // namespace narik
