/*
 * Sizes a sphere collider by the largest axis of its object's scale, both for the physics shape
 * and for closest-point queries.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"

namespace narik {

ColliderShape SphereCollider::Shape(Vec3 absScale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    const float largest = std::max(absScale.x, std::max(absScale.y, absScale.z));
    shape.radius = std::max(std::fabs(radius_) * largest, 1e-3f);
    return shape;
}

Vec3 SphereCollider::ClosestPoint(Vec3 point) const {
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    const Vec3 p = Vec3::Scale(t.InverseTransformPoint(point) - center_, scale);
    const float r = radius_ * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    // With a non-negative radius, a point at the very centre returns here, so Normalized() never
    // gets a zero vector.
    if (p.Length() <= r) return point;
    return t.position() + t.rotation() * (p.Normalized() * r + Vec3::Scale(center_, scale));
}

}  // namespace narik
