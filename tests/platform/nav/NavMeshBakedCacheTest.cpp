/*
 * Checks how a navigation mesh baked ahead of time in one directory works with a writable data
 * directory beside it. The fixture keeps both under one temporary root and passes them to
 * BuildOrLoad, and the tests look at where the returned mesh came from. A bake has to come before
 * the load, since it fills the directory the load reads. Snapshots of the baked directory taken
 * before and after show that neither a load nor a fallback build touches it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "platform/engine/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavTestScenes.h"

namespace narik {
namespace {

// Every file under a directory with its bytes, its inode and its time: a directory nobody wrote to
// compares equal afterwards.
struct FileState {
    std::string bytes;
    // Tells a file replaced by a new one from a file left in place, even when the bytes are the
    // same. It stays 0 if stat fails.
    ino_t inode = 0;
    std::filesystem::file_time_type time;
    // All three members must match, so writing identical bytes again still shows up through the
    // time or the inode.
    bool operator==(const FileState&) const = default;
};
using DirectoryState = std::map<std::string, FileState>;

// The iterator throws if the directory does not exist, so call this only after something was baked
// there. Keys are full path strings, which is why a lookup has to use BakedFile().string().
DirectoryState Snapshot(const std::filesystem::path& dir) {
    DirectoryState state;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        // The empty braces make a default istreambuf_iterator, which marks the end of the stream,
        // so the whole file is read.
        FileState file{std::string(std::istreambuf_iterator<char>(in), {}), 0, entry.last_write_time()};
        struct stat info {};
        if (::stat(entry.path().c_str(), &info) == 0) file.inode = info.st_ino;
        state[entry.path().string()] = std::move(file);
    }
    return state;
}

// The fixture itself creates neither the baked nor the data directory; tests rely on this when
// they check that the data directory still does not exist. GoogleTest makes a new fixture object
// for each test, so nothing carries over between them.
class NavMeshBakedCacheTest : public ::testing::Test {
  protected:
    std::filesystem::path Baked() const { return root.Path() / "baked"; }
    std::filesystem::path Writable() const { return root.Path() / "data"; }
    std::filesystem::path BakedFile() const { return Baked() / NavMeshCache::kFileName; }
    NavMeshCaches Caches() const { return {.baked = Baked(), .writable = Writable()}; }
    // Asks with the fixture's own geometry and settings, so a test makes a baked file unfit by
    // baking from changed copies instead.
    std::unique_ptr<NavMeshData> BuildOrLoad() const {
        return NavMeshBuilder::BuildOrLoad(geometry, settings, Caches());
    }

    navtest::TempDir root;
    NavMeshBuildSettings settings = navtest::SmallSceneSettings();
    NavGeometry geometry = navtest::YardWithRoads(true);
};

TEST_F(NavMeshBakedCacheTest, a_fresh_data_directory_loads_the_baked_mesh_and_nothing_is_written) {
    ASSERT_TRUE(NavMeshBuilder::Bake(geometry, settings, Baked()));
    const DirectoryState baked = Snapshot(Baked());
    // A reference made without a cache directory: the loaded mesh must agree with it in key and
    // polygon count.
    const auto built = NavMeshBuilder::Build(geometry, settings);

    // Capturing starts after Bake and Build, so the log checks below concern BuildOrLoad alone.
    LogCapture log;
    const auto loaded = BuildOrLoad();
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->loadedFromCache());
    EXPECT_EQ(loaded->cacheFile(), BakedFile());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Navigation mesh loaded from " + BakedFile().string()));
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Navigation mesh built"));
    EXPECT_EQ(loaded->cacheKey(), built->cacheKey());
    EXPECT_EQ(loaded->polygonCount(), built->polygonCount());
    EXPECT_EQ(Snapshot(Baked()), baked);
    EXPECT_FALSE(std::filesystem::exists(Writable())) << "a loaded mesh needs no copy in the data directory";
}

TEST_F(NavMeshBakedCacheTest, a_baked_mesh_for_other_input_or_a_damaged_one_falls_back_to_building) {
    // Baked from other input (`input` changes what the bake sees) or damaged after baking.
    struct Case {
        const char* what;
        // A null pointer skips the step. Each case sets exactly one of the two, and the warning
        // check below depends on that.
        void (*input)(NavGeometry& geometry, NavMeshBuildSettings& settings);
        void (*damage)(const std::filesystem::path& file);
    };
    const Case cases[] = {
        {"baked from other geometry", [](NavGeometry& g, NavMeshBuildSettings&) { g.vertices[0].x += 0.01f; },
         nullptr},
        {"baked with other settings", [](NavGeometry&, NavMeshBuildSettings& s) { s.agentRadius = 0.3f; },
         nullptr},
        {"a flipped byte", nullptr,
         [](const std::filesystem::path& f) {
             // Opening for both in and out keeps the existing content; out alone would truncate
             // the file.
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             const auto middle = static_cast<std::streamoff>(std::filesystem::file_size(f) / 2);
             io.seekg(middle);
             const char c = static_cast<char>(io.peek());
             // The write position is set again because a file stream needs a seek between reading
             // and writing. XOR with a nonzero value always changes the byte, for example 0x00 to
             // 0x5a, while the file keeps its length.
             io.seekp(middle);
             io.put(static_cast<char>(c ^ 0x5a));
         }},
        {"cut short", nullptr,
         [](const std::filesystem::path& f) {
             std::filesystem::resize_file(f, std::filesystem::file_size(f) - 3);
         }},
        {"empty", nullptr,
         [](const std::filesystem::path& f) { std::ofstream(f, std::ios::binary | std::ios::trunc); }},
    };
    const auto expected = NavMeshBuilder::Build(geometry, settings);
    ASSERT_TRUE(expected);
    for (const Case& c : cases) {
        std::filesystem::remove_all(Baked());
        // The previous round left a good mesh in the data directory. If it stayed, BuildOrLoad
        // would load it and the baked file's state would no longer matter.
        std::filesystem::remove_all(Writable());
        // Only these copies are changed, so the later BuildOrLoad still asks for the original
        // input.
        NavGeometry bakedGeometry = geometry;
        NavMeshBuildSettings bakedSettings = settings;
        if (c.input) c.input(bakedGeometry, bakedSettings);
        ASSERT_TRUE(NavMeshBuilder::Bake(bakedGeometry, bakedSettings, Baked())) << c.what;
        if (c.damage) c.damage(BakedFile());
        // Taken after the damage, so the comparison below also shows that a damaged baked file is
        // left as it is, not repaired.
        const DirectoryState baked = Snapshot(Baked());

        LogCapture log;
        const auto mesh = BuildOrLoad();
        ASSERT_TRUE(mesh) << c.what;
        EXPECT_FALSE(mesh->loadedFromCache()) << c.what;
        EXPECT_EQ(mesh->cacheKey(), expected->cacheKey()) << c.what;
        EXPECT_EQ(mesh->polygonCount(), expected->polygonCount()) << c.what;
        // The warning is expected exactly when the file was damaged; a sound file for other input
        // is passed over without it.
        EXPECT_EQ(log.Contains(LogLevel::Warning, "damaged"), c.damage != nullptr) << c.what;
        EXPECT_EQ(Snapshot(Baked()), baked) << c.what << ": the baked directory is never written";
        // The built mesh went to the data directory, where the next start finds it.
        const auto again = BuildOrLoad();
        ASSERT_TRUE(again) << c.what;
        EXPECT_EQ(again->cacheFile(), Writable() / NavMeshCache::kFileName) << c.what;
    }
}

TEST_F(NavMeshBakedCacheTest, a_data_directory_that_is_the_baked_one_is_not_written) {
    NavGeometry other = geometry;
    // A shift of one vertex by 0.01 makes the baked file unfit, which forces a build that would
    // normally be stored.
    other.vertices[0].x += 0.01f;
    ASSERT_TRUE(NavMeshBuilder::Bake(other, settings, Baked()));
    const DirectoryState baked = Snapshot(Baked());
    // The writable path ends in "/./", so it names the baked directory but does not compare equal
    // to it as a path. Comparing the two spellings alone would miss that they are the same place.
    const auto mesh =
        NavMeshBuilder::BuildOrLoad(geometry, settings, {.baked = Baked(), .writable = Baked() / "." / ""});
    ASSERT_TRUE(mesh);
    EXPECT_FALSE(mesh->loadedFromCache());
    EXPECT_EQ(Snapshot(Baked()), baked);
}

TEST_F(NavMeshBakedCacheTest, baking_keeps_a_sound_file_and_replaces_one_for_other_input) {
    ASSERT_TRUE(NavMeshBuilder::Bake(geometry, settings, Baked()));
    const FileState first = Snapshot(Baked()).at(BakedFile().string());
    ASSERT_TRUE(NavMeshBuilder::Bake(geometry, settings, Baked()));
    const FileState second = Snapshot(Baked()).at(BakedFile().string());
    EXPECT_EQ(second.bytes, first.bytes);
    EXPECT_EQ(second.inode, first.inode) << "a sound file is kept, not written again";
    // Greater or equal, because two bakes in quick succession can get the same file time.
    EXPECT_GE(second.time, first.time) << "and marked fresh for the build";

    NavGeometry moved = geometry;
    moved.vertices[0].x += 0.01f;
    ASSERT_TRUE(NavMeshBuilder::Bake(moved, settings, Baked()));
    // The directory holds one mesh under one file name, so after the second bake only the moved
    // geometry's key loads and the first one's is gone.
    EXPECT_TRUE(NavMeshCache(Baked()).Load(NavMeshBuilder::CacheKey(moved, settings), settings));
    EXPECT_FALSE(NavMeshCache(Baked()).Load(NavMeshBuilder::CacheKey(geometry, settings), settings));
    // Empty geometry gives nothing to bake, and the call reports that by returning false.
    EXPECT_FALSE(NavMeshBuilder::Bake(NavGeometry{}, settings, root.Path() / "nothing"));
}

TEST_F(NavMeshBakedCacheTest, the_service_loads_the_baked_mesh_in_the_foreground_and_the_background) {
    ASSERT_TRUE(NavMeshBuilder::Bake(geometry, settings, Baked()));
    // The service takes the writable directory first and the baked one second.
    NavMesh foreground(Writable(), Baked());
    ASSERT_TRUE(foreground.Build(geometry, settings));
    EXPECT_EQ(foreground.data()->cacheFile(), BakedFile());

    NavMesh background(Writable(), Baked());
    background.StartBuild(geometry, settings);
    ASSERT_TRUE(background.FinishBuild(/*wait=*/true));
    ASSERT_FALSE(background.empty());
    EXPECT_EQ(background.data()->cacheFile(), BakedFile());
    NavMeshHit hit;
    EXPECT_TRUE(background.SamplePosition({20, 0, 20}, 1, NavMesh::kAllAreas, hit));
    // Checked after both services ran, so it covers the foreground and the background load
    // together.
    EXPECT_FALSE(std::filesystem::exists(Writable()));
}

}  // namespace
}  // namespace narik
