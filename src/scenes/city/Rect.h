#pragma once

#include <algorithm>

#include "platform/math/Vec.h"

namespace narik::city {

// An axis-aligned rectangle on the ground plane. Vec2 points are (x, z): the `y` member holds z.
struct Rect {
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;

    static constexpr Rect FromCentre(Vec2 centre, Vec2 size) {
        return {centre.x - size.x / 2, centre.y - size.y / 2, centre.x + size.x / 2, centre.y + size.y / 2};
    }
    // The rectangle spanned by two corners given in any order.
    static constexpr Rect Spanning(Vec2 a, Vec2 b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }

    constexpr float Width() const { return maxX - minX; }
    constexpr float Depth() const { return maxZ - minZ; }
    constexpr float Area() const { return Width() * Depth(); }
    constexpr Vec2 Centre() const { return {(minX + maxX) / 2, (minZ + maxZ) / 2}; }
    constexpr Vec2 Size() const { return {Width(), Depth()}; }

    // Edges count as inside, so neighbouring pieces leave no gap between them.
    constexpr bool Contains(Vec2 p) const { return p.x >= minX && p.x <= maxX && p.y >= minZ && p.y <= maxZ; }
    constexpr bool Contains(const Rect& o) const {
        return o.minX >= minX && o.maxX <= maxX && o.minZ >= minZ && o.maxZ <= maxZ;
    }
    // Rectangles that only touch along an edge do not overlap.
    constexpr bool Overlaps(const Rect& o) const {
        return minX < o.maxX && o.minX < maxX && minZ < o.maxZ && o.minZ < maxZ;
    }
    constexpr Rect Inflated(float margin) const {
        return {minX - margin, minZ - margin, maxX + margin, maxZ + margin};
    }
    constexpr Vec2 Clamp(Vec2 p) const { return {std::clamp(p.x, minX, maxX), std::clamp(p.y, minZ, maxZ)}; }
    float DistanceTo(Vec2 p) const { return (Clamp(p) - p).Length(); }
    float DistanceTo(const Rect& o) const {
        float dx = std::max({0.f, o.minX - maxX, minX - o.maxX});
        float dz = std::max({0.f, o.minZ - maxZ, minZ - o.maxZ});
        return Vec2{dx, dz}.Length();
    }

    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace narik::city
