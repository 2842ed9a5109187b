/*
 * Checks that the triangles made for a filled rounded rectangle cover its outline without gaps or
 * overlaps, wind one way and do not crowd around a single vertex. The covered area is summed from
 * absolute triangle areas, so an overlap adds to it and a gap takes from it, and the sum is
 * compared with the area of the outline polygon.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/ui/UiMeshBuilder.h"

namespace narik {
namespace {

// Twice the signed area of a triangle.
float Cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y); }

// Shoelace formula: sums a cross product for each edge, with the last point joined to the first,
// and halves the absolute value, so the winding does not matter. The unit square gives 0 + 1 + 1 +
// 0 = 2, hence area 1. An empty list gives 0.
float PolygonArea(const std::vector<Vec2>& pts) {
    float twice = 0.f;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) * 0.5f;
}

TEST(UiMeshBuilder, a_rounded_fill_covers_its_outline_once_without_slivers_from_the_middle) {
    struct Case {
        const char* what;
        UiRect rect;
        float radius;
    };
    const Case cases[] = {
        {"a phone-sized card", {780, 30, 280, 500}, 28},
        {"a square-cornered panel", {10, 10, 400, 120}, 0},
        {"a round button", {100, 100, 88, 88}, 44},
        {"a pill, the radius asked for too big", {0, 0, 300, 40}, 60},
        {"a tall bar", {50, 0, 24, 600}, 12},
    };
    for (const Case& c : cases) {
        DrawList2D list;
        UiMeshBuilder mesh(list, 1080.f);
        UiDrawContext ctx;
        ctx.rect = c.rect;
        mesh.SetState(ctx, TextureHandle{}, false);
        mesh.RoundedFill(c.rect, c.radius, c.rect, {0, 0, 1, 1}, Color::White());
        // Ends the test on an empty mesh, because the winding and sharing checks below would pass
        // with no triangles at all.
        ASSERT_FALSE(list.indices.empty()) << c.what;

        float area = 0.f;
        int clockwise = 0, counter = 0;
        std::map<std::uint32_t, int> uses;
        for (std::size_t i = 0; i + 2 < list.indices.size(); i += 3) {
            const Vec2 a = list.vertices[list.indices[i]].position,
                       b = list.vertices[list.indices[i + 1]].position,
                       d = list.vertices[list.indices[i + 2]].position;
            // A triangle of zero area counts as clockwise, so it fails the winding check in a
            // counter-clockwise mesh.
            const float twice = Cross(a, b, d);
            (twice > 0.f ? counter : clockwise) += 1;
            area += std::fabs(twice) * 0.5f;
            for (std::size_t k = 0; k < 3; ++k) ++uses[list.indices[i + k]];
        }
        // The outline's own area (y flipped to the screen does not change it).
        const float outlineArea = PolygonArea(UiMeshBuilder::RoundedRect(c.rect, c.radius));
        // The tolerance grows with the shape: the 400 × 120 panel has area 48000 and may be off by
        // 4.8.
        EXPECT_NEAR(area, outlineArea, outlineArea * 1e-4f) << c.what << ": every pixel covered, none twice";
        EXPECT_TRUE(clockwise == 0 || counter == 0) << c.what << ": all triangles wind the same way";
        int most = 0;
        for (const auto& [vertex, n] : uses) most = std::max(most, n);
        // A fan from the middle shares one vertex among all 4 × (segments + 1) triangles.
        EXPECT_LE(most, UiMeshBuilder::kCornerSegments + 6) << c.what;
    }
}

}  // namespace
}  // namespace narik
