/*
 * Scales the capsule for the physics engine and finds the closest point on it by way of its middle
 * segment.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"

namespace narik {

ColliderShape CapsuleCollider::Shape(Vec3 absScale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.axis = std::clamp(direction_, 0, 2);
    const float along = absScale[shape.axis];
    // The larger cross scale sets the radius, so the capsule stays round under uneven scale.
    const float across = std::max(absScale[(shape.axis + 1) % 3], absScale[(shape.axis + 2) % 3]);
    shape.radius = std::max(std::fabs(radius_) * across, 1e-3f);
    // Length between the cap centers: height 2 and radius 0.5 leave 1. A height below the diameter
    // gives 0, a sphere.
    shape.cylinder = std::max(0.f, std::fabs(height_) * along - 2.f * shape.radius);
    return shape;
}

Vec3 CapsuleCollider::ClosestPoint(Vec3 point) const {
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    const int axis = std::clamp(direction_, 0, 2);
    const Vec3 p = Vec3::Scale(t.InverseTransformPoint(point) - center_, scale);
    const float r = radius_ * std::max(std::fabs(scale[(axis + 1) % 3]), std::fabs(scale[(axis + 2) % 3]));
    const float half = std::max(0.f, height_ * std::fabs(scale[axis]) * 0.5f - r);
    Vec3 onAxis{};
    onAxis[axis] = std::clamp(p[axis], -half, half);
    const Vec3 d = p - onAxis;
    // A point inside is its own closest point; leaving here also keeps a zero d from being
    // normalized.
    if (d.Length() <= r) return point;
    return t.position() + t.rotation() * (onAxis + d.Normalized() * r + Vec3::Scale(center_, scale));
}

}  // namespace narik
