/*
 * Asks built navigation meshes for nearest points, paths and triangles, and compares the answers
 * with scenes whose measurements are known. Area masks run through most of it: one bit for each
 * area index decides which polygons a query may use, and a hit reports its polygon's area in the
 * same form. Since a mesh is made of voxels and keeps the agent's radius from outer edges, the
 * expected figures carry tolerances.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavTestScenes.h"

namespace narik {
namespace {

using navtest::Rect;

// The bit's position is the area's index: Walkable is area 0, so its mask is 1.
constexpr int kWalkableMask = 1 << navareas::kWalkable;
constexpr int kRoadMask = 1 << navtest::kRoadArea;

// Points every 0.25 m along the path's segments.
std::vector<Vec3> WalkAlong(const NavMeshPath& path) {
    std::vector<Vec3> points;
    // A path with fewer than two corners yields no points, and a loop over the result then checks
    // nothing.
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        const Vec3 a = path.corners[i - 1], b = path.corners[i];
        // The count is cut to a whole number, so the spacing can exceed 0.25 m: a 0.9 m segment
        // gets 3 steps of 0.3 m. At least one step avoids dividing zero by zero when two corners
        // coincide.
        const int steps = std::max(1, static_cast<int>(Vec3::Distance(a, b) / 0.25f));
        for (int s = 0; s <= steps; ++s) points.push_back(Vec3::Lerp(a, b, static_cast<float>(s) / steps));
    }
    return points;
}

class NavMeshYardWithWall : public ::testing::Test {
  protected:
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test queries a mesh that
    // was not built.
    void SetUp() override { ASSERT_TRUE(nav.Build(navtest::YardWithWall(), navtest::SmallSceneSettings())); }
    NavMesh nav;
};

TEST_F(NavMeshYardWithWall, path_goes_around_the_wall_with_its_corners_on_the_mesh) {
    NavMeshPath path;
    const Vec3 from{10, 0, 30}, to{30, 0, 30};
    ASSERT_TRUE(nav.CalculatePath(from, to, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // The start, the end and at least one bend between them; a straight line would have two.
    ASSERT_GE(path.corners.size(), 3u);
    // The surface sits up to a voxel (0.2 m) above the geometry.
    EXPECT_NEAR(std::hypot(path.corners.front().x - from.x, path.corners.front().z - from.z), 0.f, 0.01f);
    EXPECT_NEAR(std::hypot(path.corners.back().x - to.x, path.corners.back().z - to.z), 0.f, 0.01f);
    // Around the wall's open end at z = 8: at least down 22 m and back up again.
    EXPECT_GT(path.Length(), 2 * std::hypot(10.f, 22.f) - 1.f);
    for (const Vec3& corner : path.corners) {
        NavMeshHit hit;
        ASSERT_TRUE(nav.SamplePosition(corner, 0.5f, NavMesh::kAllAreas, hit));
        EXPECT_LT(hit.distance, 0.05f) << corner.x << "," << corner.z;
    }
    // Clear of the wall by the agent's radius, less a voxel and the outline's simplification.
    for (const Vec3& p : WalkAlong(path))
        EXPECT_FALSE(navtest::kWall.Contains(p.x, p.z, 0.1f)) << p.x << "," << p.z;
}

TEST_F(NavMeshYardWithWall, no_path_from_a_point_off_the_mesh_or_with_an_empty_mask) {
    NavMeshPath path;
    // A stale corner is put in first, to show that a failed query clears the path instead of
    // leaving old data.
    path.corners = {{1, 2, 3}};
    EXPECT_FALSE(nav.CalculatePath({10, 0, 30}, {100, 0, 100}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
    // Both ends lie on the mesh here; the empty mask alone allows no polygon.
    EXPECT_FALSE(nav.CalculatePath({10, 0, 30}, {30, 0, 30}, 0, path));
}

TEST(NavMeshBuildings, a_blocking_box_is_solid_and_its_roof_is_no_island) {
    // A house tall enough to stand in, on the yard: neither the floor inside nor the roof is walkable.
    NavGeometry g;
    navtest::AddSlab(g, navtest::kYard, navareas::kWalkable);
    navtest::AddBlock(g, {10, 10, 20, 20}, 6.f);
    NavMesh nav;
    ASSERT_TRUE(nav.Build(g, navtest::SmallSceneSettings()));
    NavMeshHit hit;
    // The point is 5 m from the nearest side of the block, so a 2 m search cannot reach the yard
    // outside and would find only a floor within.
    EXPECT_FALSE(nav.SamplePosition({15, 0, 15}, 2.f, NavMesh::kAllAreas, hit));
    EXPECT_FALSE(nav.SamplePosition({15, 6, 15}, 2.f, NavMesh::kAllAreas, hit));
    // The control: 2 m in front of the block the same search does find ground.
    EXPECT_TRUE(nav.SamplePosition({15, 0, 8}, 2.f, NavMesh::kAllAreas, hit));
    for (const Vec3& v : nav.CalculateTriangulation().vertices) EXPECT_LT(v.y, 1.f);
}

TEST(NavMeshEmpty, queries_on_no_mesh_find_nothing) {
    NavMesh nav;
    NavMeshHit hit;
    NavMeshPath path;
    EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 100, NavMesh::kAllAreas, hit));
    // The flag in the result must agree with the return value, for callers that look only at the
    // hit.
    EXPECT_FALSE(hit.hit);
    EXPECT_FALSE(nav.CalculatePath({0, 0, 0}, {1, 0, 1}, NavMesh::kAllAreas, path));
    EXPECT_TRUE(nav.CalculateTriangulation().indices.empty());
    EXPECT_FALSE(nav.Build(NavGeometry{}));
}

TEST(NavMeshAreas, the_built_in_areas_are_named_and_a_game_names_only_the_others) {
    NavMesh nav;
    EXPECT_EQ(nav.GetAreaFromName("Walkable"), 0);
    EXPECT_EQ(nav.GetAreaFromName("Not Walkable"), 1);
    EXPECT_EQ(nav.GetAreaFromName("Jump"), 2);
    EXPECT_EQ(nav.GetAreaFromName(""), -1);
    EXPECT_EQ(nav.GetAreaFromName("Road"), -1) << "the engine names no area of a game's";
    EXPECT_TRUE(nav.areaNames().Name(3).empty());

    // A reference to the mesh's own names, so what is set here shows in GetAreaFromName at once.
    NavAreaNames& names = nav.areaNames();
    EXPECT_TRUE(names.Set(3, "Road"));
    EXPECT_EQ(nav.GetAreaFromName("Road"), 3);
    EXPECT_EQ(nav.GetAreaFromName("road"), -1) << "names are matched exactly";
    EXPECT_EQ(names.Name(3), "Road");
    EXPECT_TRUE(names.Set(3, "Road")) << "naming an area again the same is fine";
    struct Refused {
        int area;
        const char* name;
    };
    // Refused in turn: renaming two built-in areas, a name area 3 already has, a built-in name, an
    // empty name, and an index just past the end or below zero.
    for (const Refused& r : {Refused{navareas::kWalkable, "Road"}, Refused{navareas::kJump, "Leap"},
                             Refused{4, "Road"}, Refused{4, "Walkable"}, Refused{4, ""},
                             Refused{navareas::kMaxAreas, "Far"}, Refused{-1, "Negative"}}) {
        EXPECT_FALSE(names.Set(r.area, r.name)) << r.area << " " << r.name;
    }
    // The refused calls must also have changed nothing, so the names are read again.
    EXPECT_EQ(names.Name(navareas::kWalkable), "Walkable");
    EXPECT_EQ(names.Name(navareas::kJump), "Jump");
    EXPECT_TRUE(names.Name(4).empty());
    EXPECT_EQ(nav.GetAreaFromName("Road"), 3);
}

class NavMeshYardWithRoad : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(nav.Build(navtest::YardWithRoads(false), navtest::SmallSceneSettings()));
    }
    NavMesh nav;
};

TEST_F(NavMeshYardWithRoad, sample_position_honours_radius_and_area_mask) {
    // For a case that finds nothing, the rectangle and the hit mask are not used.
    struct Case {
        const char* what;
        Vec3 point;
        float radius;
        int mask;
        bool found;
        Rect within;  // where the hit must lie
        int hitMask;
    };
    const Rect road = navtest::kCrossRoad;
    // The road runs from about x = 18 to 22. From x = 5 it is 13 m away, so a radius of 20 finds
    // it and 10 does not. From its middle the yard is 2 m away: out of reach at 1 m, found at 5 m.
    const Case cases[] = {
        {"just above the yard",
         {5, 1, 5},
         2,
         NavMesh::kAllAreas,
         true,
         {4.9f, 4.9f, 5.1f, 5.1f},
         kWalkableMask},
        {"too far above the yard", {5, 1, 5}, 0.5f, NavMesh::kAllAreas, false, {}, 0},
        {"on the road, road wanted", {20, 0.5f, 20}, 1, kRoadMask, true, road, kRoadMask},
        {"on the road, yard wanted within 1 m", {20, 0.5f, 20}, 1, kWalkableMask, false, {}, 0},
        {"on the road, yard wanted within 5 m",
         {20, 0.5f, 20},
         5,
         kWalkableMask,
         true,
         {15, 19, 18.1f, 21},
         kWalkableMask},
        {"yard point, road wanted far away",
         {5, 0, 20},
         20,
         kRoadMask,
         true,
         {17.9f, 19, 18.5f, 21},
         kRoadMask},
        {"yard point, road wanted too near", {5, 0, 20}, 10, kRoadMask, false, {}, 0},
        {"far outside, wide search", {100, 0, 20}, 100, kRoadMask, true, {21.5f, 0, 22.1f, 40}, kRoadMask},
        {"no area in the mask", {5, 0, 5}, 10, 0, false, {}, 0},
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(nav.SamplePosition(c.point, c.radius, c.mask, hit), c.found) << c.what;
        EXPECT_EQ(hit.hit, c.found) << c.what;
        // Without a hit there is no position to check, so the remaining comparisons are left out.
        if (!c.found || !hit.hit) continue;
        EXPECT_TRUE(c.within.Contains(hit.position.x, hit.position.z))
            << c.what << ": " << hit.position.x << "," << hit.position.z;
        EXPECT_NEAR(hit.position.y, 0.f, 0.25f) << c.what;
        EXPECT_EQ(hit.mask, c.hitMask) << c.what;
        EXPECT_LE(hit.distance, c.radius) << c.what;
        // The distance is measured in three dimensions from the point asked for, so height counts
        // against the radius too.
        EXPECT_NEAR(hit.distance, Vec3::Distance(hit.position, c.point), 1e-3f) << c.what;
        EXPECT_GT(hit.normal.y, 0.99f) << c.what;
    }
}

TEST_F(NavMeshYardWithRoad, a_yard_only_path_cannot_cross_the_road) {
    NavMeshPath path;
    // The call succeeds although the goal is out of reach; only the status tells a partial path
    // from a complete one.
    ASSERT_TRUE(nav.CalculatePath({5, 0, 20}, {35, 0, 20}, kWalkableMask, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    // The partial path stops at the road's near edge, on the walker's side.
    EXPECT_LT(path.corners.back().x, navtest::kCrossRoad.x0 + 0.1f);
    ASSERT_TRUE(nav.CalculatePath({5, 0, 20}, {35, 0, 20}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
}

TEST(NavMeshRing, a_road_only_path_never_leaves_the_road) {
    NavMesh nav;
    ASSERT_TRUE(nav.Build(navtest::YardWithRoads(true), navtest::SmallSceneSettings()));
    // From the bottom of the west side to the bottom of the east side: the straight line crosses the
    // yard, the road goes round by the north.
    const Vec3 from{2, 0, 2}, to{38, 0, 2};
    NavMeshPath anyArea, roadOnly;
    ASSERT_TRUE(nav.CalculatePath(from, to, NavMesh::kAllAreas, anyArea));
    ASSERT_TRUE(nav.CalculatePath(from, to, kRoadMask, roadOnly));
    EXPECT_EQ(roadOnly.status, NavMeshPathStatus::PathComplete);
    // The straight way is 36 m. The road needs three legs, up one side, across and down the other,
    // which together come to over 100 m.
    EXPECT_LT(anyArea.Length(), 40.f);
    EXPECT_GT(roadOnly.Length(), 100.f);
    for (const Vec3& p : WalkAlong(roadOnly)) {
        EXPECT_TRUE(navtest::OnAnyRoad(p.x, p.z, 0.05f)) << p.x << "," << p.z;
        NavMeshHit hit;
        ASSERT_TRUE(nav.SamplePosition(p, 0.3f, kRoadMask, hit)) << p.x << "," << p.z;
        // Finding road within 0.3 m is not enough, as a point just beside it would pass. A
        // horizontal offset near zero means the point lies over the road itself.
        EXPECT_LT(std::hypot(hit.position.x - p.x, hit.position.z - p.z), 0.01f) << p.x << "," << p.z;
    }
}

TEST_F(NavMeshYardWithRoad, triangulation_covers_the_built_polygons_with_their_areas) {
    const NavMeshTriangulation tri = nav.CalculateTriangulation();
    ASSERT_EQ(tri.indices.size(), tri.areas.size() * 3);
    // A polygon has at least three corners and so gives one triangle or more.
    ASSERT_GE(tri.areas.size(), static_cast<std::size_t>(nav.data()->polygonCount()));
    std::map<int, float> areaOf;
    for (std::size_t t = 0; t < tri.areas.size(); ++t) {
        const Vec3 a = tri.vertices[static_cast<std::size_t>(tri.indices[t * 3])];
        const Vec3 b = tri.vertices[static_cast<std::size_t>(tri.indices[t * 3 + 1])];
        const Vec3 c = tri.vertices[static_cast<std::size_t>(tri.indices[t * 3 + 2])];
        // Half the length of the cross product of two sides is the triangle's area. A new map
        // entry starts at zero, so the sums need no setup.
        areaOf[tri.areas[t]] += Vec3::Cross(b - a, c - a).Length() / 2;
        // The triangle's middle is on the mesh, on a polygon of the triangle's area.
        NavMeshHit hit;
        // The mean of the three corners always lies inside the triangle, away from edges where a
        // neighbouring area could answer instead.
        ASSERT_TRUE(nav.SamplePosition((a + b + c) / 3, 0.3f, NavMesh::kAllAreas, hit));
        EXPECT_EQ(hit.mask, 1 << tri.areas[t]);
    }
    // The road is 4 m × 40 m and the yard the 36 m × 40 m beside it, less a margin at the outer edges
    // (the ledge voxel and the agent's radius, 0.6 m); between road and yard nothing is lost.
    EXPECT_NEAR(areaOf[navtest::kRoadArea], 4.f * 38.8f, 3.f);
    // 36 m less 0.6 m at each end gives 34.8, and 40 m less the same gives 38.8: about 1350 square
    // metres.
    EXPECT_NEAR(areaOf[navareas::kWalkable], 34.8f * 38.8f, 10.f);
    // Rules out a third area. Reading the map above would add a missing key, so it is the size
    // checks on the sums that prove both are present.
    EXPECT_EQ(areaOf.size(), 2u);
}

}  // namespace
}  // namespace narik
