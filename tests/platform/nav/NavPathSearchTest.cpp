#include <gtest/gtest.h>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavPathSearch.h"
#include "platform/nav/NavTestScenes.h"

namespace narik {
namespace {

constexpr int kWalkableMask = 1 << navareas::kWalkable;
constexpr int kRoadMask = 1 << navtest::kRoadArea;
using Outcome = NavPathSearch::Outcome;

// Runs the search a few steps at a time, as a routine does frame by frame; counts the calls.
Outcome RunToEnd(NavPathSearch& search, int stepsPerCall, int& calls) {
    Outcome o = search.outcome();
    for (calls = 0; o == Outcome::Searching && calls < 100000; ++calls) o = search.Continue(stepsPerCall);
    return o;
}

TEST(NavPathSearch, finds_the_same_route_as_the_one_shot_query_however_it_is_sliced) {
    NavMesh nav;
    ASSERT_TRUE(nav.Build(navtest::YardWithRoads(true), navtest::SmallSceneSettings()));
    struct Case {
        Vec3 from, to;
        int mask;
        int steps;
    };
    const Case cases[] = {
        {{2, 0, 2}, {38, 0, 2}, kRoadMask, 1},             // round the ring by the north
        {{2, 0, 2}, {38, 0, 2}, kRoadMask, 10000},         // the same in one go
        {{5, 0, 20}, {35, 0, 20}, NavMesh::kAllAreas, 3},  // straight across
        {{5, 0, 20}, {35, 0, 20}, kWalkableMask, 2},       // stops short of the road: partial
        {{10, 0, 5}, {10.5f, 0, 5.2f}, NavMesh::kAllAreas, 1},
    };
    for (const Case& c : cases) {
        NavMeshPath expected, found;
        ASSERT_TRUE(nav.CalculatePath(c.from, c.to, c.mask, expected));
        NavPathSearch search;
        search.Begin(nav, c.from, c.to, c.mask);
        int calls = 0;
        ASSERT_EQ(RunToEnd(search, c.steps, calls), Outcome::Found);
        ASSERT_TRUE(search.TakeResult(found));
        EXPECT_EQ(found.status, expected.status);
        ASSERT_FALSE(found.corners.empty());
        EXPECT_LT(Vec3::Distance(found.corners.front(), expected.corners.front()), 1e-4f);
        EXPECT_LT(Vec3::Distance(found.corners.back(), expected.corners.back()), 1e-4f);
        // A route that stops short ends at the same nearest reachable point, though the search may
        // settle ties among the polygons it explores differently on the way there.
        if (expected.status == NavMeshPathStatus::PathPartial) continue;
        ASSERT_EQ(found.corners.size(), expected.corners.size()) << c.from.x << "," << c.from.z;
        for (std::size_t i = 0; i < found.corners.size(); ++i)
            EXPECT_LT(Vec3::Distance(found.corners[i], expected.corners[i]), 1e-4f) << i;
        EXPECT_EQ(search.outcome(), Outcome::Abandoned) << "taken once";
        EXPECT_FALSE(search.TakeResult(found));
    }
}

TEST(NavPathSearch, a_long_route_takes_many_bounded_calls) {
    NavMesh nav;
    ASSERT_TRUE(nav.Build(navtest::YardWithRoads(true), navtest::SmallSceneSettings()));
    NavPathSearch search;
    search.Begin(nav, {2, 0, 2}, {38, 0, 2}, kRoadMask);
    int oneStep = 0, manySteps = 0;
    ASSERT_EQ(RunToEnd(search, 1, oneStep), Outcome::Found);
    search.Begin(nav, {2, 0, 2}, {38, 0, 2}, kRoadMask);
    ASSERT_EQ(RunToEnd(search, 1000000, manySteps), Outcome::Found);
    EXPECT_GT(oneStep, 10);
    EXPECT_EQ(manySteps, 1);
}

TEST(NavPathSearch, ends_off_the_mesh_a_changed_mesh_and_cancelling_give_no_result) {
    NavMesh nav;
    ASSERT_TRUE(nav.Build(navtest::YardWithWall(), navtest::SmallSceneSettings()));
    NavMeshPath path;
    path.corners = {{1, 2, 3}};
    NavPathSearch search;
    EXPECT_EQ(search.Continue(10), Outcome::Abandoned) << "never started";
    EXPECT_EQ(search.Begin(nav, {10, 0, 30}, {100, 0, 100}, NavMesh::kAllAreas), Outcome::NoPath);
    EXPECT_EQ(search.Begin(nav, {10, 0, 30}, {30, 0, 30}, 0), Outcome::NoPath) << "empty mask";

    ASSERT_EQ(search.Begin(nav, {10, 0, 30}, {30, 0, 30}, NavMesh::kAllAreas), Outcome::Searching);
    search.Cancel();
    EXPECT_EQ(search.Continue(100000), Outcome::Abandoned);

    ASSERT_EQ(search.Begin(nav, {10, 0, 30}, {30, 0, 30}, NavMesh::kAllAreas), Outcome::Searching);
    ASSERT_TRUE(nav.Build(navtest::YardWithRoads(false), navtest::SmallSceneSettings()));
    EXPECT_EQ(search.Continue(100000), Outcome::Abandoned) << "the mesh it began on is gone";
    EXPECT_FALSE(search.TakeResult(path));
    EXPECT_EQ(path.corners.size(), 1u) << "a failed search leaves the caller's path alone";

    // And the same search object works on the new mesh.
    search.Begin(nav, {5, 0, 20}, {35, 0, 20}, NavMesh::kAllAreas);
    int calls = 0;
    EXPECT_EQ(RunToEnd(search, 50, calls), Outcome::Found);
    EXPECT_TRUE(search.TakeResult(path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
}

}  // namespace
}  // namespace narik
