#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/nav/NavMeshBuildSettings.h"

namespace narik {

// A built (or loaded) navigation mesh, not yet in use. NavMeshBuilder makes it on any thread; the
// NavMesh service takes it over on the main thread. Holds no engine state.
class NavMeshData {
  public:
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    int tileCount() const;
    int polygonCount() const;
    const NavMeshBuildSettings& settings() const;
    std::uint64_t cacheKey() const;
    bool loadedFromCache() const;
    // The cache file it came from (the data directory's or the one baked with the game); empty when built.
    const std::filesystem::path& cacheFile() const;

    struct Impl;
    // Only the navigation service's own sources use this.
    Impl& impl() const { return *impl_; }
    explicit NavMeshData(std::unique_ptr<Impl> impl);

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace narik
