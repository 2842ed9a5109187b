#pragma once

#include <algorithm>
#include <optional>

#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace narik {

// An axis-aligned box in world (or mesh) space. An empty box has min > max.
struct Aabb {
    Vec3 min{1e30f, 1e30f, 1e30f};
    Vec3 max{-1e30f, -1e30f, -1e30f};

    static Aabb FromCenterSize(Vec3 center, Vec3 size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }
    bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return empty() ? Vec3{} : max - min; }
    Vec3 extents() const { return size() * 0.5f; }

    void Encapsulate(Vec3 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    void Encapsulate(const Aabb& b) {
        if (b.empty()) return;
        Encapsulate(b.min);
        Encapsulate(b.max);
    }
    void Expand(float amount) {
        if (empty()) return;
        min -= Vec3{amount, amount, amount};
        max += Vec3{amount, amount, amount};
    }
    bool Contains(Vec3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    bool Intersects(const Aabb& o) const {
        return !empty() && !o.empty() && min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y &&
               max.y >= o.min.y && min.z <= o.max.z && max.z >= o.min.z;
    }
    // Distance along a ray (unit or not) to the box's surface, 0 when the origin is inside;
    // nothing when the ray misses within maxDistance.
    std::optional<float> IntersectRay(Vec3 origin, Vec3 direction, float maxDistance) const {
        if (empty()) return std::nullopt;
        float tMin = 0.f, tMax = maxDistance;
        for (int axis = 0; axis < 3; ++axis) {
            float o = origin[axis], d = direction[axis];
            if (std::fabs(d) < 1e-9f) {
                if (o < min[axis] || o > max[axis]) return std::nullopt;
                continue;
            }
            float t1 = (min[axis] - o) / d, t2 = (max[axis] - o) / d;
            if (t1 > t2) std::swap(t1, t2);
            tMin = std::max(tMin, t1);
            tMax = std::min(tMax, t2);
            if (tMin > tMax) return std::nullopt;
        }
        return tMin;
    }
    // The box around this one after a transform (its eight corners).
    Aabb Transformed(const Mat4& m) const {
        Aabb out;
        if (empty()) return out;
        for (int i = 0; i < 8; ++i) {
            Vec3 c{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
            out.Encapsulate(m.MultiplyPoint(c));
        }
        return out;
    }
};

}  // namespace narik
