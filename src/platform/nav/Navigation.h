#pragma once

#include <filesystem>

#include "platform/nav/NavMesh.h"

namespace narik {

class Engine;

// The folder of a data directory (the writable one or the baked one) that holds navigation meshes.
inline constexpr const char* kNavigationFolder = "navmesh";

// Provides the NavMesh service (caching built meshes in `cacheDirectory`, usually the game's data
// directory's navigation folder; loading meshes baked with the game from `bakedDirectory`, never
// writing there; empty for none) and hooks the crowd into the agents' stage of every frame, where a
// mesh built in the background is also swapped in. A scene's unloading clears the mesh it put in use.
NavMesh& InstallNavigation(Engine& engine, std::filesystem::path cacheDirectory = {},
                           std::filesystem::path bakedDirectory = {});

}  // namespace narik
