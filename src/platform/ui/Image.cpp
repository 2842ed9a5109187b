/*
 * Draws a rectangle, optionally rounded, textured, shadowed or partly filled, as triangles for one
 * frame. Populate emits the shadow first so that it lies beneath, then takes one of three routes:
 * a clipped or radial shape for a partial fill, a single quad for a square textured image, or a
 * solid body with a feathered ring. Partial fills cut the same rounded outline, so their corners
 * match the full image.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace narik {

namespace {

// A negative d grows the rectangle instead, as the outer outlines below rely on.
UiRect Inset(const UiRect& r, float d) { return {r.x + d, r.y + d, r.width - 2 * d, r.height - 2 * d}; }

// Keeps the part of a convex polygon on the side where dot(p, normal) <= limit.
std::vector<Vec2> ClipHalfPlane(const std::vector<Vec2>& poly, Vec2 normal, float limit) {
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        float da = Vec2::Dot(a, normal) - limit, db = Vec2::Dot(b, normal) - limit;
        if (da <= 0) out.push_back(a);
        // The edge crosses the limit, so the crossing point joins the result. From x 0 to x 10
        // with limit 4, da is -4 and db is 6, giving 0.4 of the way, x 4.
        if ((da < 0) != (db < 0) && da != db) out.push_back(a + (b - a) * (da / (da - db)));
    }
    return out;
}

// Where a ray from inside a convex polygon leaves it.
Vec2 RayExit(const std::vector<Vec2>& poly, Vec2 origin, Vec2 dir) {
    float best = 0.f;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], e = poly[(i + 1) % poly.size()] - a;
        float den = dir.x * e.y - dir.y * e.x;
        // The ray runs parallel to this edge and cannot cross it at a single point.
        if (std::fabs(den) < 1e-9f) continue;
        Vec2 w = a - origin;
        float t = (w.x * e.y - w.y * e.x) / den;
        float s = (w.x * dir.y - w.y * dir.x) / den;
        // t is the distance along the ray and s the position along the edge. The small tolerance
        // on s keeps a ray through a corner from slipping between two edges. With no hit, best
        // stays 0 and the origin is returned.
        if (t > 0 && s >= -1e-4f && s <= 1 + 1e-4f) best = std::max(best, t);
    }
    return origin + dir * best;
}

// The mean of the corners lies inside a convex polygon, which makes it a usable hub for a fan.
Vec2 Centroid(const std::vector<Vec2>& pts) {
    Vec2 c;
    for (Vec2 p : pts) c += p;
    return pts.empty() ? c : c / static_cast<float>(pts.size());
}

}  // namespace

void Image::Populate(UiMeshBuilder& mesh, const UiDrawContext& ctx) {
    const UiRect r = ctx.rect;
    if (r.width <= 0 || r.height <= 0) return;
    const float px = 1.f / std::max(ctx.pixelsPerUnit(), 1e-4f);  // one screen pixel in local units
    const Color c = drawColor();
    const UiRect white{0, 0, 1, 1};

    // A partly filled image casts no shadow, since the shadow is built from the full rectangle.
    if (shadow.enabled && shadow.color.a > 0 && (type == Type::Simple || fillAmount >= 1.f)) {
        mesh.SetState(ctx, TextureHandle{}, false);
        // The fade straddles the shadow's edge: softness 8 goes from full strength 4 units inside
        // to clear 4 units outside. It is at least one pixel each way.
        float half = std::max(shadow.softness * 0.5f, px);
        UiRect base{r.x + shadow.offset.x, r.y + shadow.offset.y, r.width, r.height};
        Color sc = shadow.color;
        // The shadow fades together with the image.
        sc.a *= c.a;
        Color clear = sc;
        clear.a = 0;
        const float innerRadius = std::max(cornerRadius - half, 0.f);
        auto inner = UiMeshBuilder::RoundedRect(Inset(base, half), innerRadius);
        auto outer = UiMeshBuilder::RoundedRect(Inset(base, -half), cornerRadius + half);
        mesh.RoundedFill(Inset(base, half), innerRadius, base, white, sc);
        mesh.Ring(inner, outer, base, white, sc, clear);
    }

    mesh.SetState(ctx, sprite.texture, false);
    if (c.a <= 0) return;
    float fill = math::Clamp01(fillAmount);
    if (type == Type::Filled && fill <= 0.f) return;

    if (type == Type::Filled && fill < 1.f) {
        auto outline = UiMeshBuilder::RoundedRect(r, cornerRadius);
        if (fillMethod == FillMethod::Radial360) {
            DrawRadial(mesh, r, outline, c);
            return;
        }
        std::vector<Vec2> part;
        // Origin 1 fills from the far side by negating both normal and limit, which turns "at
        // most" into "at least". For x 0, width 200 and fill 0.25 it keeps x >= 150.
        if (fillMethod == FillMethod::Horizontal)
            part = fillOrigin == 1 ? ClipHalfPlane(outline, {-1, 0}, -(r.xMax() - fill * r.width))
                                   : ClipHalfPlane(outline, {1, 0}, r.x + fill * r.width);
        else
            part = fillOrigin == 1 ? ClipHalfPlane(outline, {0, -1}, -(r.yMax() - fill * r.height))
                                   : ClipHalfPlane(outline, {0, 1}, r.y + fill * r.height);
        if (part.size() >= 3) mesh.Fan(part, Centroid(part), r, sprite.uv, c);
        return;
    }

    // Only a textured square-cornered image takes the plain quad; an untextured one goes on to the
    // soft edge below.
    if (cornerRadius <= 0.f && sprite.texture.id != 0) {
        mesh.Quad(r, sprite.uv, c);
        return;
    }
    // Soft half-pixel edges on both sides of the outline keep rounded corners smooth.
    float aa = px * 0.5f;
    const float innerRadius = std::max(cornerRadius - aa, 0.f);
    auto inner = UiMeshBuilder::RoundedRect(Inset(r, aa), innerRadius);
    auto outer = UiMeshBuilder::RoundedRect(Inset(r, -aa), cornerRadius + aa);
    // Same colour at zero alpha, so the ring fades out without shifting hue.
    Color edge = c;
    edge.a = 0;
    mesh.RoundedFill(Inset(r, aa), innerRadius, r, sprite.uv, c);
    mesh.Ring(inner, outer, r, sprite.uv, c, edge);
}

void Image::DrawRadial(UiMeshBuilder& mesh, const UiRect& r, const std::vector<Vec2>& outline,
                       Color c) const {
    static constexpr float kStartAngles[4] = {-90.f, 0.f, 90.f, 180.f};  // bottom, right, top, left
    float start = kStartAngles[std::clamp(fillOrigin, 0, 3)];
    // Angles grow counter-clockwise from the right, with y up, so a clockwise fill sweeps
    // negatively.
    float sweep = 360.f * math::Clamp01(fillAmount) * (fillClockwise ? -1.f : 1.f);
    Vec2 center = r.center();
    // One step for every 4 degrees or less: a quarter fill sweeps 90 degrees in 23 steps, giving
    // 24 points.
    int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / 4.f)));
    std::vector<Vec2> arc;
    arc.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        float a = (start + sweep * static_cast<float>(i) / static_cast<float>(steps)) * math::kDeg2Rad;
        // Scaled to the rectangle so the sweep reads evenly on wide gauges too.
        Vec2 dir{std::cos(a) * r.width, std::sin(a) * r.height};
        // On a 200×100 rectangle the scaled 45-degree ray points exactly at the corner. Each ray
        // is extended to the outline, so the fan's rim follows the rounded shape.
        arc.push_back(RayExit(outline, center, dir));
    }
    // Populate calls this only for fills between 0 and 1, so from there the fan stays open.
    mesh.Fan(arc, center, r, sprite.uv, c, /*closed=*/fillAmount >= 1.f);
}

}  // namespace narik
