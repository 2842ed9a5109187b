#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshBuildSettings.h"
#include "platform/nav/NavMeshCaches.h"
#include "platform/nav/NavMeshData.h"

namespace narik {

class Engine;

// Turns geometry into a navigation mesh. Build and BuildOrLoad touch no engine state and may run on
// any thread (a loading screen runs them in the background and shows `progress`, 0 to 1); the tiles
// are cut on worker threads of their own.
class NavMeshBuilder {
  public:
    // Every active, enabled NavMeshSource of the scene, in world space. Main thread.
    static NavGeometry CollectSources(const Engine& engine);

    // Null (logged) when there is no geometry, the settings are unusable or nothing is walkable.
    static std::unique_ptr<NavMeshData> Build(const NavGeometry& geometry,
                                              const NavMeshBuildSettings& settings,
                                              std::atomic<float>* progress = nullptr);
    // Loads the mesh from `cacheDirectory` when it holds one for this geometry and these settings;
    // otherwise builds it and stores it there. An empty directory means no cache.
    static std::unique_ptr<NavMeshData> BuildOrLoad(const NavGeometry& geometry,
                                                    const NavMeshBuildSettings& settings,
                                                    const std::filesystem::path& cacheDirectory,
                                                    std::atomic<float>* progress = nullptr);
    // The same over both caches: the baked one first, then the writable one; a mesh built because
    // neither holds one for this key is stored in the writable one only.
    static std::unique_ptr<NavMeshData> BuildOrLoad(const NavGeometry& geometry,
                                                    const NavMeshBuildSettings& settings,
                                                    const NavMeshCaches& caches,
                                                    std::atomic<float>* progress = nullptr);
    // Cuts the mesh when the game is built and stores it in `directory`, the read-only cache shipped
    // with the game. A sound file already there for this key is kept (and marked as fresh, so the
    // build does not run the step again). False (logged) when nothing could be built or stored.
    static bool Bake(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                     const std::filesystem::path& directory);

    // What a cache file is keyed by: the geometry, the settings and the build's format version.
    static std::uint64_t CacheKey(const NavGeometry& geometry, const NavMeshBuildSettings& settings);
};

}  // namespace narik
