#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/nav/NavMeshData.h"

namespace narik {

// The built navigation mesh on disk (navmesh.cache in the game's data directory), so that a second
// start with the same city loads it instead of building it again. The file carries the key of the
// geometry and settings it was built from and a checksum; a file of another key is stale, a file that
// fails its checks is damaged and is ignored with a warning. Writes go through a temporary file and a
// rename, so a crash mid-write never leaves a half file in place.
class NavMeshCache {
  public:
    static constexpr std::string_view kFileName = "navmesh.cache";

    enum class LoadResult { Loaded, Missing, Stale, Damaged };

    explicit NavMeshCache(std::filesystem::path directory);

    // The mesh stored under `key`, or null with the reason in `result`.
    std::unique_ptr<NavMeshData> Load(std::uint64_t key, const NavMeshBuildSettings& settings,
                                      LoadResult* result = nullptr) const;
    // False (logged) when the file cannot be written.
    bool Save(const NavMeshData& data) const;

    const std::filesystem::path& filePath() const { return filePath_; }

  private:
    std::filesystem::path directory_;
    std::filesystem::path filePath_;
};

}  // namespace narik
