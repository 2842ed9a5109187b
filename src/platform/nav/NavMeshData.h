#pragma once

#include <cstdint>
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

    struct Impl;
    // Only the navigation service's own sources use this.
    Impl& impl() const { return *impl_; }
    explicit NavMeshData(std::unique_ptr<Impl> impl);

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace narik
