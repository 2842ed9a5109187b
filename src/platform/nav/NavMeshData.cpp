/*
 * Sets up tiled Detour meshes, fills them with tile blobs and keeps the mesh with its figures
 * behind NavMeshData. A mesh starts empty in CreateTiledMesh and gets its tiles through
 * AddTileCopy. CountTiles has to run after the last tile, because the getters only return the
 * stored counts.
 */
#include "platform/nav/NavMeshData.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include <cmath>
#include <cstring>
#include <string>

#include "platform/engine/Log.h"
#include "platform/nav/NavMeshDataImpl.h"

namespace narik {
namespace {

// 32-bit references hold salt, tile and polygon bits; Detour wants at least 10 bits of salt.
constexpr int kReferenceBits = 22;

// The smallest number of bits whose power of two reaches `value`: 1 gives 0, 5 gives 3, 64 gives
// 6.
int BitsFor(unsigned value) {
    int bits = 0;
    while ((1u << bits) < value) ++bits;
    return bits;
}

}  // namespace

void DetourMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

DetourMeshPtr CreateTiledMesh(const float origin[3], float tileWorldSize, int tilesWide, int tilesHigh) {
    const unsigned tiles = static_cast<unsigned>(std::max(1, tilesWide * tilesHigh));
    // Tiles and polygons share the 22 bits. 40 × 30 = 1200 tiles take 11 bits and leave 11, or
    // 2048 polygons a tile; above 16384 tiles fewer than 8 bits are left and the mesh is refused.
    const int tileBits = BitsFor(tiles);
    const int polyBits = kReferenceBits - tileBits;
    if (polyBits < 8) {
        Log::Error("Navigation mesh: " + std::to_string(tiles) +
                   " tiles leave too few polygon bits; use larger tiles");
        return {};
    }
    dtNavMeshParams params{};
    std::memcpy(params.orig, origin, sizeof params.orig);
    params.tileWidth = tileWorldSize;
    params.tileHeight = tileWorldSize;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    DetourMeshPtr mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        Log::Error("Navigation mesh: could not set up the tiled mesh");
        return {};
    }
    return mesh;
}

bool AddTileCopy(dtNavMesh& mesh, const unsigned char* data, int size) {
    if (size <= 0) return false;
    // Allocated with dtAlloc because DT_TILE_FREE_DATA makes the mesh release the blob with
    // Detour's own allocator.
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<std::size_t>(size), DT_ALLOC_PERM));
    if (!copy) return false;
    std::memcpy(copy, data, static_cast<std::size_t>(size));
    if (dtStatusFailed(mesh.addTile(copy, size, DT_TILE_FREE_DATA, 0, nullptr))) {
        // A refused blob still belongs to the caller; after a successful addTile it must not be
        // freed here.
        dtFree(copy);
        return false;
    }
    return true;
}

void CountTiles(NavMeshData::Impl& impl) {
    // Reset first, so counting again does not add to earlier figures, and an Impl without a mesh
    // reports 0.
    impl.tileCount = 0;
    impl.polygonCount = 0;
    if (!impl.mesh) return;
    const dtNavMesh& mesh = *impl.mesh;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (!tile || !tile->header || !tile->dataSize) continue;
        ++impl.tileCount;
        impl.polygonCount += tile->header->polyCount;
    }
}

NavMeshData::NavMeshData(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to destroy it, and the public header
// only declares it.
NavMeshData::~NavMeshData() = default;

int NavMeshData::tileCount() const { return impl_->tileCount; }
int NavMeshData::polygonCount() const { return impl_->polygonCount; }
const NavMeshBuildSettings& NavMeshData::settings() const { return impl_->settings; }
std::uint64_t NavMeshData::cacheKey() const { return impl_->cacheKey; }
bool NavMeshData::loadedFromCache() const { return impl_->loadedFromCache; }
const std::filesystem::path& NavMeshData::cacheFile() const { return impl_->cacheFile; }

}  // namespace narik
