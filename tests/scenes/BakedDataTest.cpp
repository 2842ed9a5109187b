/*
 * Checks the navigation file baked by the build, first inside the test process and then through
 * the game binary itself. The first test computes a cache key from the street's layout and loads
 * the baked file with it. The other two start the game through a shell, then judge it by its exit
 * code, its log and the files it leaves behind. The baked file is only read here; the damaged one
 * is a shortened copy in a temporary directory.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/Navigation.h"
#include "scenes/city/CityLayout.h"
#include "scenes/kota/KotaScene.h"
#include "tests/support/TempDir.h"

namespace narik {
namespace {

// The data the build baked beside the game binary (src/CMakeLists.txt), as the game finds it.
std::filesystem::path BakedNavFile() {
    // weakly_canonical does not need the file to exist, and it gives the resolved path text that
    // the log is searched for below.
    return std::filesystem::weakly_canonical(std::filesystem::path(NARIK_BAKED_DATA) / kNavigationFolder /
                                             NavMeshCache::kFileName);
}

std::string ReadAll(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as stored, since the results are compared byte for byte. A file
    // that cannot be opened reads as an empty string.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The street for no game time, headless, on a fresh data directory; its log in `log`.
int StartStreet(const test::TempDir& dir, const std::string& extra, std::string& log) {
    const auto logFile = dir.Path() / "log.txt";
    // The error stream is redirected after the output stream, so both land in the log file.
    const std::string command = std::string(NARIK_BINARY) +
                                " --headless --scene Kota --seconds 0 --data-dir " +
                                (dir.Path() / "data").string() + extra + " > " + logFile.string() + " 2>&1";
    const int status = std::system(command.c_str());
    log = ReadAll(logFile);
    // std::system returns a wait status, not an exit code. A shell ended by a signal gives -1,
    // which cannot pass for a successful 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(BakedData, the_build_bakes_the_mesh_of_the_street_the_game_loads) {
    const city::CityLayout layout = city::Generate(KotaSettings::kCitySeed);
    // The key comes from the geometry and the default settings, so a bake made from another layout
    // does not count as this street's mesh.
    const std::uint64_t key = NavMeshBuilder::CacheKey(KotaNavGeometry(layout), {});
    NavMeshCache::LoadResult result = NavMeshCache::LoadResult::Missing;
    const auto mesh = NavMeshCache(BakedNavFile().parent_path()).Load(key, {}, &result);
    // The assertion ends the test before the mesh is dereferenced when nothing was loaded.
    ASSERT_EQ(result, NavMeshCache::LoadResult::Loaded) << BakedNavFile();
    EXPECT_GT(mesh->polygonCount(), 1000);
}

TEST(BakedData, a_fresh_data_directory_starts_the_street_on_the_baked_mesh_without_writing_it) {
    test::TempDir dir("narik-baked-start");
    const std::string bakedBefore = ReadAll(BakedNavFile());
    // The time is kept beside the bytes because rewriting the file with equal content would leave
    // the bytes the same.
    const auto bakedTime = std::filesystem::last_write_time(BakedNavFile());
    std::string log;
    ASSERT_EQ(StartStreet(dir, "", log), 0) << log;
    EXPECT_NE(log.find("Navigation mesh loaded from " + BakedNavFile().string()), std::string::npos) << log;
    EXPECT_EQ(log.find("Navigation mesh built"), std::string::npos) << log;
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data" / kNavigationFolder));
    EXPECT_EQ(ReadAll(BakedNavFile()), bakedBefore);
    EXPECT_EQ(std::filesystem::last_write_time(BakedNavFile()), bakedTime);
}

TEST(BakedData, a_damaged_baked_mesh_is_passed_over_and_the_street_built_as_before) {
    test::TempDir dir("narik-baked-damaged");
    const auto baked = dir.Path() / "baked";
    std::filesystem::create_directories(baked / kNavigationFolder);
    std::string bytes = ReadAll(BakedNavFile());
    bytes.resize(bytes.size() / 2);
    // The stream is a temporary that closes at the end of this statement, so the half file is
    // fully written before the game starts.
    std::ofstream(baked / kNavigationFolder / NavMeshCache::kFileName, std::ios::binary) << bytes;

    std::string log;
    ASSERT_EQ(StartStreet(dir, " --baked-data " + baked.string(), log), 0) << log;
    EXPECT_NE(log.find("damaged"), std::string::npos) << log;
    EXPECT_NE(log.find("Navigation mesh built"), std::string::npos) << log;
    // The rebuilt mesh must go to the data directory and leave the damaged file as it was.
    EXPECT_EQ(ReadAll(baked / kNavigationFolder / NavMeshCache::kFileName), bytes);
    EXPECT_EQ(ReadAll(dir.Path() / "data" / kNavigationFolder / NavMeshCache::kFileName),
              ReadAll(BakedNavFile()))
        << "the built mesh is the baked one, kept in the data directory";
}

}  // namespace
}  // namespace narik
