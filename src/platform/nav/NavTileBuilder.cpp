/*
 * Cuts world geometry into square tiles and uses Recast to turn each into a Detour tile blob.
 * NavTileGrid lays the grid over the bounds and lists for each tile the triangles and blocking
 * volumes that reach it or its border. Build then takes one tile's lists through heightfield,
 * compact field, regions, contours, polygon mesh and detail mesh to the packed bytes. An empty
 * blob stands for a tile with nothing to walk on as well as for a failed step. Build keeps scratch
 * vectors in the builder, so one builder must not run two builds at the same time.
 */
#include "platform/nav/NavTileBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "platform/engine/Log.h"

namespace narik {
namespace {

static_assert(sizeof(Vec3) == 3 * sizeof(float), "vertices are handed to Recast as a float array");

// Recast reserves area 0 for "blocked", so our area index i is rasterised as i + 1. Blocking geometry
// is rasterised with the highest area id first: where a voxel column merges a floor with a building
// standing on it, Recast keeps the higher id, so with id 0 the building's roof would inherit the
// floor's area and turn into a walkable island. Those voxels are cleared right after rasterising.
constexpr unsigned char kBlockingArea = RC_WALKABLE_AREA;
// Were a shifted area id to reach the blocking id, ClearBlockingSpans would wipe out walkable
// ground of that area.
static_assert(navareas::kMaxAreas + 1 < kBlockingArea);

// The shift by one is undone in Build once the polygons exist; the two have to change together.
unsigned char RecastArea(int area) {
    return area == navareas::kNotWalkable ? kBlockingArea : static_cast<unsigned char>(area + 1);
}

// Recast takes a non-zero area as walkable, so the blocking id has to be gone before the filters
// and the compact field read the spans. The spans themselves stay and remain solid.
void ClearBlockingSpans(rcHeightfield& solid) {
    for (int i = 0; i < solid.width * solid.height; ++i)
        for (rcSpan* span = solid.spans[i]; span; span = span->next)
            if (span->area == kBlockingArea) span->area = RC_NULL_AREA;
}

// Forwards Recast's errors to our log; its progress chatter and timers stay off.
class RecastLog : public rcContext {
  public:
    // The base class is told to log, as it would otherwise not call doLog; the timers are switched
    // off separately.
    RecastLog() : rcContext(true) { enableTimer(false); }

  protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR)
            Log::Error("Recast: " + std::string(msg, static_cast<std::size_t>(len)));
    }
};

// This and the deleters below pair each Recast object with its own free function, so the many
// early returns in Build release whatever stages exist by then.
struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Turns settings in world units into Recast's cell counts. The bounds are left for Build, as they
// differ from tile to tile.
rcConfig MakeConfig(const NavMeshBuildSettings& s, const NavTileGrid& grid) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so rounding never lets an agent through
    // where it does not fit. With cells 0.2 high, a height of 1.9 becomes 10 cells and a climb of
    // 0.5 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
    cfg.maxSimplificationError = s.maxSimplificationError;
    // World area divided by the area of one cell: 2 square units with cells of 0.25 make 32 cells.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
    cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (s.cellSize * s.cellSize));
    // A polygon needs 3 vertices, and Detour stores no more than DT_VERTS_PER_POLYGON.
    cfg.maxVertsPerPoly = std::clamp(s.maxVertsPerPoly, 3, DT_VERTS_PER_POLYGON);
    cfg.tileSize = s.tileSize;
    cfg.borderSize = grid.borderCells;
    // The border lies on both sides: 64 cells with a border of 5 give a field 74 wide.
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    // A distance of 0 turns off the extra height samples inside polygons.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.f : s.cellSize * s.detailSampleDistance;
    cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
    return cfg;
}

}  // namespace

NavTileGrid NavTileGrid::For(const NavGeometry& geometry, const NavMeshBuildSettings& settings) {
    NavTileGrid grid;
    Vec3 min, max;
    // Geometry without bounds gives the default grid.
    if (!geometry.Bounds(min, max)) return grid;
    grid.origin = min;
    grid.top = max.y;
    grid.tileWorldSize = static_cast<float>(settings.tileSize) * settings.cellSize;
    // The agent's radius in cells plus a margin of 3, so that erosion at a tile's edge sees the
    // obstacles just beyond it. A radius of 0.5 with cells of 0.3 gives 2 + 3 = 5.
    grid.borderCells = static_cast<int>(std::ceil(settings.agentRadius / settings.cellSize)) + 3;
    // Rounded up so the last tile covers the remainder: 100 units in tiles of 19.2 take 6. The
    // minimum of 1 keeps a grid for geometry with no extent along an axis.
    grid.tilesWide = std::max(1, static_cast<int>(std::ceil((max.x - min.x) / grid.tileWorldSize)));
    grid.tilesHigh = std::max(1, static_cast<int>(std::ceil((max.z - min.z) / grid.tileWorldSize)));
    return grid;
}

// Enters `item` in each tile its rectangle touches once widened by `border`; `bins` is indexed row
// by row and needs an entry for each tile. With tiles of 10 from 0 and a border of 1, an item from
// 10.5 to 12 widens to 9.5 to 13 and goes into tiles 0 and 1, although it lies wholly in tile 1.
void NavTileGrid::AddToTiles(std::vector<std::vector<int>>& bins, int item, float minX, float maxX,
                             float minZ, float maxZ, float border) const {
    const auto tileOf = [&](float v, float o, int count) {
        // The widened rectangle can reach past the grid, so positions outside are pulled to the
        // outermost tiles.
        return std::clamp(static_cast<int>(std::floor((v - o) / tileWorldSize)), 0, count - 1);
    };
    const int x0 = tileOf(minX - border, origin.x, tilesWide),
              x1 = tileOf(maxX + border, origin.x, tilesWide);
    const int y0 = tileOf(minZ - border, origin.z, tilesHigh),
              y1 = tileOf(maxZ + border, origin.z, tilesHigh);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) bins[static_cast<std::size_t>(x + y * tilesWide)].push_back(item);
}

// Works with each triangle's bounding rectangle, so a slanted one may also be listed for a tile it
// does not touch; rasterising clips it there. Triangles keep their order within a bin.
std::vector<std::vector<int>> NavTileGrid::BinTriangles(const NavGeometry& geometry, float cellSize) const {
    std::vector<std::vector<int>> bins(static_cast<std::size_t>(tileCount()));
    for (std::size_t t = 0; t < geometry.TriangleCount(); ++t) {
        // The limits start reversed, so the first vertex replaces all four.
        float minX = 1e30f, maxX = -1e30f, minZ = 1e30f, maxZ = -1e30f;
        for (int k = 0; k < 3; ++k) {
            const Vec3 v = geometry.vertices[static_cast<std::size_t>(geometry.indices[t * 3 + k])];
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minZ = std::min(minZ, v.z);
            maxZ = std::max(maxZ, v.z);
        }
        AddToTiles(bins, static_cast<int>(t), minX, maxX, minZ, maxZ,
                   static_cast<float>(borderCells) * cellSize);
    }
    return bins;
}

std::vector<std::vector<int>> NavTileGrid::BinVolumes(const NavGeometry& geometry, float cellSize) const {
    std::vector<std::vector<int>> bins(static_cast<std::size_t>(tileCount()));
    for (std::size_t i = 0; i < geometry.blockingVolumes.size(); ++i) {
        float minX = 1e30f, maxX = -1e30f, minZ = 1e30f, maxZ = -1e30f;
        // The outline is a ground plan, so its `y` is the world's z.
        for (Vec2 p : geometry.blockingVolumes[i].outline) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minZ = std::min(minZ, p.y);
            maxZ = std::max(maxZ, p.y);
        }
        AddToTiles(bins, static_cast<int>(i), minX, maxX, minZ, maxZ,
                   static_cast<float>(borderCells) * cellSize);
    }
    return bins;
}

NavTileBuilder::NavTileBuilder(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                               const NavTileGrid& grid, int maxPolysPerTile)
    : geometry_(geometry), settings_(settings), grid_(grid), maxPolysPerTile_(maxPolysPerTile) {}

std::vector<unsigned char> NavTileBuilder::Build(int tileX, int tileY, const std::vector<int>& triangles,
                                                 const std::vector<int>& volumes) {
    // Volumes only take ground away, so without triangles there is nothing to build.
    if (triangles.empty()) return {};
    RecastLog ctx;
    rcConfig cfg = MakeConfig(settings_, grid_);
    const float borderWorld = static_cast<float>(cfg.borderSize) * cfg.cs;
    // The field reaches past the tile by the border on each side. With origin 0, tiles of 10 and a
    // border of 1 unit, tile 2 spans 19 to 31 here.
    cfg.bmin[0] = grid_.origin.x + static_cast<float>(tileX) * grid_.tileWorldSize - borderWorld;
    // The same base for each tile, so neighbours round heights to the same steps and their edges
    // can meet.
    cfg.bmin[1] = grid_.origin.y;
    cfg.bmin[2] = grid_.origin.z + static_cast<float>(tileY) * grid_.tileWorldSize - borderWorld;
    cfg.bmax[0] = grid_.origin.x + static_cast<float>(tileX + 1) * grid_.tileWorldSize + borderWorld;
    cfg.bmax[1] = grid_.top + settings_.agentHeight;
    cfg.bmax[2] = grid_.origin.z + static_cast<float>(tileY + 1) * grid_.tileWorldSize + borderWorld;

    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return {};

    // Clearing keeps the capacity, so later tiles seldom need to allocate.
    tris_.clear();
    areas_.clear();
    for (int t : triangles) {
        const auto base = static_cast<std::size_t>(t) * 3;
        // The indices still refer to the whole geometry's vertices, which is why the full vertex
        // array goes to Recast with them.
        tris_.insert(tris_.end(), geometry_.indices.begin() + static_cast<std::ptrdiff_t>(base),
                     geometry_.indices.begin() + static_cast<std::ptrdiff_t>(base + 3));
        areas_.push_back(RecastArea(geometry_.triangleAreas[static_cast<std::size_t>(t)]));
    }
    const auto* verts = reinterpret_cast<const float*>(geometry_.vertices.data());
    const int vertCount = static_cast<int>(geometry_.vertices.size());
    const int triCount = static_cast<int>(areas_.size());
    // Runs after the areas are filled in, as it overwrites those of triangles that are too steep.
    // Such triangles are still rasterised and so still stand in the way.
    rcClearUnwalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertCount, tris_.data(), triCount,
                               areas_.data());
    if (!rcRasterizeTriangles(&ctx, verts, vertCount, tris_.data(), areas_.data(), triCount, *solid,
                              cfg.walkableClimb))
        return {};
    ClearBlockingSpans(*solid);

    // The first filter makes low steps walkable again; the next two take away spans beside a drop
    // and spans without headroom. They come last so that they also apply to what the first one
    // restored.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return {};
    // The compact field holds all that the later stages need, so the large voxel field is released
    // early.
    solid.reset();
    if (chf->spanCount == 0) return {};
    // Marked before the erosion, so the agent's radius is kept clear of volumes as it is of walls.
    for (int v : volumes) {
        const NavGeometry::BlockingVolume& volume = geometry_.blockingVolumes[static_cast<std::size_t>(v)];
        outline_.clear();
        // Recast wants x, y, z triples but uses only x and z of the outline; the height range is
        // passed separately. The outline has to be convex.
        for (Vec2 p : volume.outline) outline_.insert(outline_.end(), {p.x, 0.f, p.y});
        // Floors from just below the volume up to its top are inside it.
        rcMarkConvexPolyArea(&ctx, outline_.data(), static_cast<int>(volume.outline.size()),
                             volume.minY - settings_.agentMaxClimb, volume.maxY, RC_NULL_AREA, *chf);
    }
    // Shrinks the walkable ground by the agent's radius, so a path can treat the agent as a point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return {};
    // Watershed regions give the cleanest polygons over open yards and wide roads.
    if (!rcBuildDistanceField(&ctx, *chf)) return {};
    // Needs the distance field from the step above. The border cells are kept out of the regions,
    // which ends the polygons at the tile's edge.
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return {};

    std::unique_ptr<rcContourSet, ContoursFree> contours(rcAllocContourSet());
    // The flag splits long edges along walls only, not those between regions.
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours,
                                      RC_CONTOUR_TESS_WALL_EDGES))
        return {};
    if (contours->nconts == 0) return {};
    std::unique_ptr<rcPolyMesh, PolyMeshFree> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) return {};
    std::unique_ptr<rcPolyMeshDetail, DetailFree> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return {};
    if (pmesh->npolys == 0) return {};
    // More polygons than this would not fit the polygon bits of a reference, and vertex indices
    // have 16 bits with 0xffff reserved for none.
    if (pmesh->npolys > maxPolysPerTile_ || pmesh->nverts >= 0xffff) {
        Log::Error("Navigation mesh: tile " + std::to_string(tileX) + "," + std::to_string(tileY) + " has " +
                   std::to_string(pmesh->npolys) + " polygons, more than the " +
                   std::to_string(maxPolysPerTile_) + " a tile can hold; it is left out");
        return {};
    }

    std::vector<unsigned short> flags(static_cast<std::size_t>(pmesh->npolys));
    for (int i = 0; i < pmesh->npolys; ++i) {
        // Back from Recast's numbering to ours; the flags carry the area bit the query filters test.
        const int area = pmesh->areas[i] == RC_NULL_AREA ? navareas::kWalkable : pmesh->areas[i] - 1;
        // Written back in place because `params.polyAreas` points at this same array. Recast's
        // area 4, for one, becomes 3 again.
        pmesh->areas[i] = static_cast<unsigned char>(area);
        flags[static_cast<std::size_t>(i)] = static_cast<unsigned short>(navareas::Bit(area));
    }

    // Only borrows its arrays, so `pmesh`, `dmesh` and `flags` have to live until
    // dtCreateNavMeshData returns.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = flags.data();
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour takes these in world units, so they come from the settings and not from the cell
    // counts in `cfg`.
    params.walkableHeight = settings_.agentHeight;
    params.walkableRadius = settings_.agentRadius;
    params.walkableClimb = settings_.agentMaxClimb;
    params.tileX = tileX;
    params.tileY = tileY;
    params.tileLayer = 0;
    // The polygon mesh's bounds no longer include the border, unlike those in `cfg`: the tile 2 of
    // the example above spans 20 to 30 here.
    std::memcpy(params.bmin, pmesh->bmin, sizeof params.bmin);
    std::memcpy(params.bmax, pmesh->bmax, sizeof params.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        Log::Error("Navigation mesh: tile " + std::to_string(tileX) + "," + std::to_string(tileY) +
                   " could not be packed");
        return {};
    }
    // Detour allocated the buffer, so it is copied into a vector the caller can own and then
    // released with dtFree.
    std::vector<unsigned char> blob(data, data + size);
    dtFree(data);
    return blob;
}

}  // namespace narik
