#pragma once

#include <filesystem>

#include "platform/nav/NavMesh.h"

namespace narik {

class Engine;

// Provides the NavMesh service (caching built meshes in `cacheDirectory`, usually the game's data
// directory; empty for none) and hooks the crowd into the agents' stage of every frame, where a
// mesh built in the background is also swapped in.
NavMesh& InstallNavigation(Engine& engine, std::filesystem::path cacheDirectory = {});

}  // namespace narik
