/*
 * Checks the round trip of a navigation mesh through a single cache directory: the first request
 * builds and stores it, and a later one with the same input loads it. The calls within a test
 * share one temporary directory, so each sees what the one before left there and their order
 * matters. Built and loaded meshes are compared through their triangulations.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavTestScenes.h"

namespace narik {
namespace {

// Compares element by element in order, so the same triangles listed differently would fail. The
// size check comes first because the loop indexes both lists. A failed ASSERT leaves only this
// helper, not the test that called it.
void ExpectSameTriangulation(const NavMeshTriangulation& a, const NavMeshTriangulation& b) {
    ASSERT_EQ(a.vertices.size(), b.vertices.size());
    ASSERT_EQ(a.indices, b.indices);
    ASSERT_EQ(a.areas, b.areas);
    for (std::size_t i = 0; i < a.vertices.size(); ++i) EXPECT_EQ(a.vertices[i], b.vertices[i]) << i;
}

// Takes the mesh over: the caller's pointer is null afterwards, so anything else needed from it
// must be read before.
NavMeshTriangulation TriangulationOf(std::unique_ptr<NavMeshData> data) {
    NavMesh nav;
    nav.SetData(std::move(data));
    return nav.CalculateTriangulation();
}

class NavMeshCacheTest : public ::testing::Test {
  protected:
    // The geometry comes from the parameter, which hides the member of that name, while the
    // settings are always the fixture's.
    std::unique_ptr<NavMeshData> BuildOrLoad(const NavGeometry& geometry) {
        return NavMeshBuilder::BuildOrLoad(geometry, settings, dir.Path());
    }
    navtest::TempDir dir;
    NavMeshBuildSettings settings = navtest::SmallSceneSettings();
    NavGeometry geometry = navtest::YardWithRoads(true);
};

TEST_F(NavMeshCacheTest, a_cached_load_gives_the_same_polygons_as_a_fresh_build) {
    auto fresh = BuildOrLoad(geometry);
    ASSERT_TRUE(fresh);
    EXPECT_FALSE(fresh->loadedFromCache());
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / NavMeshCache::kFileName));
    auto cached = BuildOrLoad(geometry);
    ASSERT_TRUE(cached);
    EXPECT_TRUE(cached->loadedFromCache());
    // These counts are read before the next statement moves both meshes away.
    EXPECT_EQ(cached->tileCount(), fresh->tileCount());
    EXPECT_EQ(cached->polygonCount(), fresh->polygonCount());
    ExpectSameTriangulation(TriangulationOf(std::move(fresh)), TriangulationOf(std::move(cached)));
}

TEST_F(NavMeshCacheTest, other_geometry_or_settings_rebuild_instead_of_loading) {
    ASSERT_TRUE(BuildOrLoad(geometry));
    NavGeometry moved = geometry;
    moved.vertices[0].x += 0.01f;
    auto rebuilt = BuildOrLoad(moved);
    ASSERT_TRUE(rebuilt);
    EXPECT_FALSE(rebuilt->loadedFromCache());
    // Changes the fixture's settings for the calls that follow. The geometry now matches the
    // stored mesh, so the agent radius alone causes this rebuild.
    settings.agentRadius = 0.3f;
    auto otherAgent = BuildOrLoad(moved);
    ASSERT_TRUE(otherAgent);
    EXPECT_FALSE(otherAgent->loadedFromCache());
    // The same input as the call before, so this one finds the mesh that call stored.
    EXPECT_TRUE(BuildOrLoad(moved)->loadedFromCache());
}

TEST_F(NavMeshCacheTest, a_damaged_cache_is_ignored_with_a_warning_and_rebuilt) {
    const auto file = dir.Path() / NavMeshCache::kFileName;
    struct Damage {
        const char* what;
        void (*apply)(const std::filesystem::path&);
    };
    const Damage damages[] = {
        {"a flipped byte",
         [](const std::filesystem::path& f) {
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekg(static_cast<std::streamoff>(std::filesystem::file_size(f) / 2));
             const char c = static_cast<char>(io.peek());
             io.seekp(static_cast<std::streamoff>(std::filesystem::file_size(f) / 2));
             io.put(static_cast<char>(c ^ 0x5a));
         }},
        {"cut in half",
         [](const std::filesystem::path& f) {
             std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
         }},
        {"a few stray bytes",
         [](const std::filesystem::path& f) { std::ofstream(f, std::ios::binary) << "oops"; }},
        {"empty",
         [](const std::filesystem::path& f) { std::ofstream(f, std::ios::binary | std::ios::trunc); }},
    };
    // This first call also writes the cache file that the first round damages.
    const NavMeshTriangulation expected = TriangulationOf(BuildOrLoad(geometry));
    for (const Damage& d : damages) {
        // Needs a sound file in place. The last call of each round confirms there is one, ready
        // for the next kind of damage.
        d.apply(file);
        LogCapture log;
        auto rebuilt = BuildOrLoad(geometry);
        ASSERT_TRUE(rebuilt) << d.what;
        EXPECT_FALSE(rebuilt->loadedFromCache()) << d.what;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "damaged")) << d.what;
        ExpectSameTriangulation(expected, TriangulationOf(std::move(rebuilt)));
        // The rebuild wrote a sound file again.
        EXPECT_TRUE(BuildOrLoad(geometry)->loadedFromCache()) << d.what;
    }
}

TEST_F(NavMeshCacheTest, the_service_builds_in_the_background_and_reports_progress) {
    NavMesh nav(dir.Path());
    nav.StartBuild(geometry, settings);
    EXPECT_TRUE(nav.isBuilding());
    // With wait set, the call blocks until the background build is done, so the checks below do
    // not depend on timing.
    EXPECT_TRUE(nav.FinishBuild(/*wait=*/true));
    EXPECT_FALSE(nav.isBuilding());
    EXPECT_FLOAT_EQ(nav.buildProgress(), 1.f);
    ASSERT_FALSE(nav.empty());
    NavMeshHit hit;
    EXPECT_TRUE(nav.SamplePosition({20, 0, 20}, 1, NavMesh::kAllAreas, hit));
    // The second start loads what the first one stored.
    NavMesh again(dir.Path());
    // Uses a second service on the same directory and the foreground call, so a mesh stored by a
    // background build must also serve this way.
    ASSERT_TRUE(again.Build(geometry, settings));
    EXPECT_TRUE(again.data()->loadedFromCache());
}

}  // namespace
}  // namespace narik
