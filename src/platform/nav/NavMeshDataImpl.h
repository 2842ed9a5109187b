#pragma once

// Inside the navigation service only: the Detour mesh behind NavMeshData.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/nav/NavMeshData.h"

class dtNavMesh;

namespace narik {

struct DetourMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using DetourMeshPtr = std::unique_ptr<dtNavMesh, DetourMeshDeleter>;

struct NavMeshData::Impl {
    DetourMeshPtr mesh;
    NavMeshBuildSettings settings;
    std::uint64_t cacheKey = 0;
    bool loadedFromCache = false;
    std::filesystem::path cacheFile;  // the file it was loaded from; empty when built
    int tileCount = 0;
    int polygonCount = 0;
};

// Creates an empty tiled Detour mesh with room for `tilesWide` × `tilesHigh` tiles from `origin`.
// Null (with an error logged) when the tiles and their polygons do not fit 32-bit references.
DetourMeshPtr CreateTiledMesh(const float origin[3], float tileWorldSize, int tilesWide, int tilesHigh);
// Hands a tile blob (as made by dtCreateNavMeshData) to the mesh, which copies it. False when the
// mesh refuses it (a damaged or foreign blob).
bool AddTileCopy(dtNavMesh& mesh, const unsigned char* data, int size);
// Counts the mesh's tiles and polygons into `impl`.
void CountTiles(NavMeshData::Impl& impl);

}  // namespace narik
