#pragma once

// Inside the navigation service only: cuts one tile of the mesh from the geometry.

#include <vector>

#include "platform/math/Vec.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshBuildSettings.h"

namespace narik {

// The tile grid laid over the geometry's bounds.
struct NavTileGrid {
    Vec3 origin{};    // minimum corner of tile (0, 0); y is the geometry's lowest point
    float top = 0.f;  // the geometry's highest point
    float tileWorldSize = 0.f;
    int borderCells = 0;  // cells each tile reads beyond its edge so neighbours join up
    int tilesWide = 0;    // along x
    int tilesHigh = 0;    // along z

    static NavTileGrid For(const NavGeometry& geometry, const NavMeshBuildSettings& settings);
    int tileCount() const { return tilesWide * tilesHigh; }
    // Triangles touching each tile (with its border), tile index = x + y * tilesWide.
    std::vector<std::vector<int>> BinTriangles(const NavGeometry& geometry, float cellSize) const;
    // Blocking volumes touching each tile, likewise.
    std::vector<std::vector<int>> BinVolumes(const NavGeometry& geometry, float cellSize) const;
    // Puts `item` in the bin of every tile its rectangle (grown by `border`) touches.
    void AddToTiles(std::vector<std::vector<int>>& bins, int item, float minX, float maxX, float minZ,
                    float maxZ, float border) const;
};

// Builds tiles; one per worker thread, as Recast's working memory is reused between tiles.
class NavTileBuilder {
  public:
    NavTileBuilder(const NavGeometry& geometry, const NavMeshBuildSettings& settings, const NavTileGrid& grid,
                   int maxPolysPerTile);
    // The tile's Detour blob, empty when the tile holds no walkable surface (or failed, logged).
    std::vector<unsigned char> Build(int tileX, int tileY, const std::vector<int>& triangles,
                                     const std::vector<int>& volumes);

  private:
    const NavGeometry& geometry_;
    const NavMeshBuildSettings& settings_;
    const NavTileGrid& grid_;
    int maxPolysPerTile_;
    std::vector<int> tris_;
    std::vector<unsigned char> areas_;
    std::vector<float> outline_;
};

}  // namespace narik
