#pragma once

#include <algorithm>

#include "platform/math/Vec.h"

namespace narik {

// An axis-aligned rectangle with its origin at the bottom-left corner (y up), in screen units.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const UiRect&) const = default;

    static constexpr UiRect MinMax(Vec2 lo, Vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
    static UiRect Intersect(const UiRect& a, const UiRect& b) {
        float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
        return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
};

// A 2D affine map p' = (a·x + c·y + tx, b·x + d·y + ty): the screen objects' local-to-screen pose.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine2D Inverse() const {
        float det = a * d - b * c;
        if (det == 0.f) return {0, 0, 0, 0, 0, 0};  // collapsed (scale 0): nothing maps back
        float id = 1.f / det;
        Affine2D r{d * id, -b * id, -c * id, a * id, 0, 0};
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
    // Screen length of one local unit (the mean of both axes).
    float Scale() const { return 0.5f * (std::sqrt(a * a + b * b) + std::sqrt(c * c + d * d)); }

    static constexpr Affine2D Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2D Scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2D Rotation(float degrees) {
        float r = degrees * math::kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};  // counter-clockwise on a y-up screen
    }
};

}  // namespace narik
