/*
 * Appends interface shapes to a draw list as coloured, textured triangles. SetState comes first:
 * it fixes the transform that Vertex applies and the texture and clip that Index compares. The
 * shape methods add their vertices, then join them by index, and Index extends the last draw
 * command or opens a new one when the state differs. Shapes are given with y up, while the list's
 * positions have y down.
 */
#include "platform/ui/UiMeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace narik {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void UiMeshBuilder::SetState(const UiDrawContext& ctx, TextureHandle texture, bool alphaTexture) {
    toScreen_ = ctx.toScreen;
    // Starting from a fresh command keeps an earlier clip from leaking into an unclipped element.
    state_ = DrawCommand2D{};
    state_.texture = texture;
    state_.alphaTexture = alphaTexture;
    // On a screen 600 high, a clip from y 100 to 150 starts 450 from the top.
    if (ctx.clipped) {
        // The draw list's clip is top-left based; an empty clip still hides everything.
        state_.clip = {ctx.clip.x, screenHeight_ - ctx.clip.yMax(), std::max(ctx.clip.width, 0.001f),
                       std::max(ctx.clip.height, 0.001f)};
    }
}

std::uint32_t UiMeshBuilder::Vertex(Vec2 p, const UiRect& frame, const UiRect& uv, Color color) {
    // The position within the frame picks the texture coordinate, so a shape covering part of the
    // frame shows just that part of the image. A frame without extent gives 0 instead of dividing
    // by zero.
    float fx = frame.width != 0.f ? (p.x - frame.x) / frame.width : 0.f;
    float fy = frame.height != 0.f ? (p.y - frame.y) / frame.height : 0.f;
    Vec2 s = toScreen_.Apply(p);
    Vertex2D v;
    v.position = {s.x, screenHeight_ - s.y};
    // The v axis runs against y: a point on the frame's top edge has fy = 1 and gets uv.y itself.
    v.uv = {uv.x + fx * uv.width, uv.y + (1.f - fy) * uv.height};
    v.color = color;
    list_.vertices.push_back(v);
    return static_cast<std::uint32_t>(list_.vertices.size() - 1);
}

void UiMeshBuilder::Index(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    auto& cmds = list_.commands;
    // Triangles join the last command only if texture, texture kind and clip all match and its
    // index range ends exactly where the new indices begin. A command is one contiguous range, so
    // anything else needs its own.
    bool same = !cmds.empty() && cmds.back().texture == state_.texture &&
                cmds.back().alphaTexture == state_.alphaTexture && cmds.back().clip.x == state_.clip.x &&
                cmds.back().clip.y == state_.clip.y && cmds.back().clip.width == state_.clip.width &&
                cmds.back().clip.height == state_.clip.height &&
                cmds.back().firstIndex + cmds.back().indexCount == list_.indices.size();
    if (!same) {
        DrawCommand2D cmd = state_;
        cmd.firstIndex = static_cast<std::uint32_t>(list_.indices.size());
        cmd.indexCount = 0;
        cmds.push_back(cmd);
    }
    list_.indices.insert(list_.indices.end(), {a, b, c});
    cmds.back().indexCount += 3;
}

void UiMeshBuilder::Quad(const UiRect& r, const UiRect& uv, Color color) {
    if (color.a <= 0.f || r.width == 0.f || r.height == 0.f) return;
    std::uint32_t a = Vertex(r.min(), r, uv, color);
    std::uint32_t b = Vertex({r.xMax(), r.y}, r, uv, color);
    std::uint32_t c = Vertex(r.max(), r, uv, color);
    std::uint32_t d = Vertex({r.x, r.yMax()}, r, uv, color);
    // Both triangles share the diagonal from a to c, so four vertices serve six indices.
    Index(a, b, c);
    Index(a, c, d);
}

void UiMeshBuilder::Fan(const std::vector<Vec2>& pts, Vec2 center, const UiRect& frame, const UiRect& uv,
                        Color color, bool closed) {
    // Two points and the centre are the least that make a triangle.
    if (pts.size() < 2 || color.a <= 0.f) return;
    std::uint32_t c = Vertex(center, frame, uv, color);
    std::uint32_t first = Vertex(pts[0], frame, uv, color);
    std::uint32_t prev = first;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        std::uint32_t cur = Vertex(pts[i], frame, uv, color);
        Index(c, prev, cur);
        prev = cur;
    }
    // The closing triangle joins the last point to the first. With two points it would cover the
    // same triangle again, hence the stricter count.
    if (closed && pts.size() > 2) Index(c, prev, first);
}

// Builds the shape from four corner fans, four side bands and a middle, all sharing vertices along
// their seams. Nothing overlaps, so a translucent colour is blended once across the surface.
void UiMeshBuilder::RoundedFill(const UiRect& r, float radius, const UiRect& frame, const UiRect& uv,
                                Color color) {
    if (color.a <= 0.f || r.width <= 0.f || r.height <= 0.f) return;
    const std::vector<Vec2> outline = RoundedRect(r, radius);
    // Must match the limit in RoundedRect, or the bands would not meet the arcs. A 100 by 40
    // rectangle with radius 30 gets 20, leaving 60 across and 0 up, so only the bottom and top
    // bands are drawn between the corners.
    const float rounded = std::clamp(radius, 0.f, std::max(0.f, std::min(r.width, r.height) * 0.5f));
    const float across = r.width - 2.f * rounded, up = r.height - 2.f * rounded;
    constexpr std::size_t kPerCorner = kCornerSegments + 1;
    // Each corner's arc turns about the corner of the inner rectangle, a radius in from both sides.
    std::uint32_t centre[4], first[4], last[4];
    for (std::size_t k = 0; k < 4; ++k) {
        const Vec2 a = outline[k * kPerCorner], b = outline[k * kPerCorner + kCornerSegments];
        // The arc starts on one side and ends on the next: its centre shares a coordinate with each end.
        const Vec2 c = (k % 2 == 0) ? Vec2{a.x, b.y} : Vec2{b.x, a.y};
        centre[k] = Vertex(c, frame, uv, color);
        std::uint32_t prev = first[k] = Vertex(a, frame, uv, color);
        for (std::size_t s = 1; s <= kCornerSegments; ++s) {
            const std::uint32_t cur = Vertex(outline[k * kPerCorner + s], frame, uv, color);
            // With radius 0 the arc collapses to a point; its vertices are still needed by the
            // quads, but its triangles would have no area.
            if (rounded > 0.f) Index(centre[k], prev, cur);
            prev = cur;
        }
        last[k] = prev;
    }
    // Bands without width or height (a square corner, a round end) are left out.
    auto quad = [&](float width, float height, std::uint32_t a, std::uint32_t b, std::uint32_t c,
                    std::uint32_t d) {
        if (width <= 0.f || height <= 0.f) return;
        Index(a, b, c);
        Index(a, c, d);
    };
    // Corners counter-clockwise from bottom-right: the bands along the four sides, then the middle.
    quad(across, rounded, last[3], first[0], centre[0], centre[3]);
    quad(rounded, up, centre[0], last[0], first[1], centre[1]);
    quad(across, rounded, centre[2], centre[1], last[1], first[2]);
    quad(rounded, up, first[3], centre[3], centre[2], last[2]);
    // For a square-cornered rectangle this is the only quad left, and it covers the whole of it.
    quad(across, up, centre[3], centre[0], centre[1], centre[2]);
}

void UiMeshBuilder::Ring(const std::vector<Vec2>& inner, const std::vector<Vec2>& outer, const UiRect& frame,
                         const UiRect& uv, Color innerColor, Color outerColor) {
    std::size_t n = std::min(inner.size(), outer.size());
    // One transparent side is fine and gives a fade between the two outlines; the ring is skipped
    // only when both are clear.
    if (n < 2 || (innerColor.a <= 0.f && outerColor.a <= 0.f)) return;
    std::uint32_t base = static_cast<std::uint32_t>(list_.vertices.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Inner and outer points alternate, so pair i sits at base + 2i and base + 2i + 1, which
        // the index arithmetic below depends on.
        Vertex(inner[i], frame, uv, innerColor);
        Vertex(outer[i], frame, uv, outerColor);
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        // Wraps the last pair round to the first: with n = 4, pair 3 joins pair 0.
        std::uint32_t j = (i + 1) % static_cast<std::uint32_t>(n);
        std::uint32_t i0 = base + 2 * i, o0 = i0 + 1, i1 = base + 2 * j, o1 = i1 + 1;
        Index(i0, o0, o1);
        Index(i0, o1, i1);
    }
}

// Returns kCornerSegments + 1 points for each corner whatever the size or radius. RoundedFill
// indexes by that layout, and two such outlines can be paired point by point in Ring.
std::vector<Vec2> UiMeshBuilder::RoundedRect(const UiRect& r, float radius) {
    // The inner maximum keeps the upper bound from falling below 0 for a negative size, which
    // std::clamp does not allow.
    radius = std::clamp(radius, 0.f, std::max(0.f, std::min(r.width, r.height) * 0.5f));
    std::vector<Vec2> pts;
    pts.reserve(4 * (kCornerSegments + 1));
    // Corner centres counter-clockwise from bottom-right, each swept through its quarter turn.
    const Vec2 centres[4] = {{r.xMax() - radius, r.y + radius},
                             {r.xMax() - radius, r.yMax() - radius},
                             {r.x + radius, r.yMax() - radius},
                             {r.x + radius, r.y + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        float start = -90.f + 90.f * static_cast<float>(corner);
        // Both ends of the arc are included, so the straight sides run from one corner's last
        // point to the next one's first.
        for (int s = 0; s <= kCornerSegments; ++s) {
            float a = (start + 90.f * static_cast<float>(s) / kCornerSegments) * math::kDeg2Rad;
            pts.push_back(
                {centres[corner].x + std::cos(a) * radius, centres[corner].y + std::sin(a) * radius});
        }
    }
    return pts;
}

}  // namespace narik
