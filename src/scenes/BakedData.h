#pragma once

#include <filesystem>

namespace narik {

// What the build makes once so that no player waits for it: the street's navigation mesh, cut from
// the city layout every player rides, stored in `bakedDataDir`'s navigation folder. The game looks
// there first (AppOptions::bakedDataDir) and builds at start-up only what it finds missing or made
// for other geometry. False (logged) when the mesh could not be made or written.
bool BakeGameData(const std::filesystem::path& bakedDataDir);

}  // namespace narik
