/*
 * Turns scene geometry into a Detour tile mesh, or takes a finished one from a cache directory.
 * BuildOrLoad derives a key from geometry and settings, tries the baked directory and then the
 * writable one, and falls back on Build, whose result it saves. Bake goes through the same key,
 * load, build and save steps for a single directory. Build sorts its input into tiles, cuts them
 * on several threads into separate blobs, and joins the blobs on the calling thread once the
 * workers have ended.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/nav/NavHash.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshDataImpl.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavTileBuilder.h"

namespace narik {
namespace {

// Both ends of the tile size range, 16 and 1024, are accepted, while a cell of exactly 0.01 is
// not. A NaN in a float tested here fails its comparison and so is rejected too.
bool UsableSettings(const NavMeshBuildSettings& s) {
    const bool ok = s.cellSize > 0.01f && s.cellHeight > 0.01f && s.tileSize >= 16 && s.tileSize <= 1024 &&
                    s.agentRadius >= 0.f && s.agentHeight > 0.f && s.agentMaxClimb >= 0.f &&
                    s.agentMaxSlope > 0.f && s.agentMaxSlope < 90.f;
    if (!ok) Log::Error("Navigation mesh settings are unusable (cell sizes, tile size or agent)");
    return ok;
}

void Report(std::atomic<float>* progress, float value) {
    if (progress) progress->store(value, std::memory_order_relaxed);
}

int WorkerCount(const NavMeshBuildSettings& settings, int tiles) {
    // hardware_concurrency may return 0 when the core count is unknown; the clamp below turns that
    // into one worker. With 16 cores and 6 tiles the result is 6, and max(1, tiles) keeps the
    // upper bound from falling under the lower one, which std::clamp requires.
    int workers = settings.workerThreads > 0 ? settings.workerThreads
                                             : static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(workers, 1, std::max(1, tiles));
}

// The limit comes from the parameters the mesh was created with, so the tiles are cut to what its
// polygon references can address.
int MaxPolysPerTile(const dtNavMesh& mesh) {
    const dtNavMeshParams* params = mesh.getParams();
    return std::min(params->maxPolys, 0xffff);
}

double MillisecondsSince(std::chrono::steady_clock::time_point started) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

void LogLoaded(const NavMeshData& data, std::chrono::steady_clock::time_point started) {
    Log::Info("Navigation mesh loaded from " + data.cacheFile().string() + ": " +
              std::to_string(data.tileCount()) + " tiles, " + std::to_string(data.polygonCount()) +
              " polygons in " + std::to_string(static_cast<int>(MillisecondsSince(started))) + " ms");
}

// A data directory pointed at the baked one must not turn it writable.
bool SameDirectory(const std::filesystem::path& a, const std::filesystem::path& b) {
    // An empty path means no cache, so two empty ones do not count as the same directory.
    if (a.empty() || b.empty()) return false;
    std::error_code ec;
    // The lexical test matches "data/./nav" with "data/nav" even when neither exists. The file
    // system test catches links, and with `ec` it answers false on an error instead of throwing.
    return a.lexically_normal() == b.lexically_normal() || std::filesystem::equivalent(a, b, ec);
}

}  // namespace

NavGeometry NavMeshBuilder::CollectSources(const Engine& engine) {
    NavGeometry geometry;
    // Without a navigation service only the built-in area names are known.
    const NavMesh* nav = engine.service<NavMesh>();
    // Kept as a local so that `names` can refer to it until the loop below is done.
    const NavAreaNames builtIn;
    const NavAreaNames& names = nav ? nav->areaNames() : builtIn;
    for (const NavMeshSource* source : engine.FindObjectsOfType<NavMeshSource>())
        source->AppendTo(geometry, names);
    return geometry;
}

// workerThreads is left out on purpose: it only decides how tiles are shared among threads, so a
// mesh built with another thread count still matches. A new setting that shapes the mesh has to be
// added here, or caches made with its old value would still be loaded.
std::uint64_t NavMeshBuilder::CacheKey(const NavGeometry& geometry, const NavMeshBuildSettings& s) {
    NavHash hash;
    hash.AddValue(NavMeshBuildSettings::kFormatVersion);
    hash.AddValue(static_cast<std::uint32_t>(DT_NAVMESH_VERSION));
    hash.AddValue(geometry.Hash());
    for (float f : {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight,
                    s.minRegionArea, s.mergeRegionArea, s.maxEdgeLength, s.maxSimplificationError,
                    s.detailSampleDistance, s.detailSampleMaxError})
        hash.AddValue(f);
    hash.AddValue(s.tileSize);
    hash.AddValue(s.maxVertsPerPoly);
    return hash.Value();
}

std::unique_ptr<NavMeshData> NavMeshBuilder::Build(const NavGeometry& geometry,
                                                   const NavMeshBuildSettings& settings,
                                                   std::atomic<float>* progress) {
    Report(progress, 0.f);
    if (geometry.empty()) {
        Log::Error("Navigation mesh: no source geometry to build from");
        return nullptr;
    }
    if (!UsableSettings(settings)) return nullptr;
    const auto started = std::chrono::steady_clock::now();

    const NavTileGrid grid = NavTileGrid::For(geometry, settings);
    const float origin[3] = {grid.origin.x, grid.origin.y, grid.origin.z};
    DetourMeshPtr mesh = CreateTiledMesh(origin, grid.tileWorldSize, grid.tilesWide, grid.tilesHigh);
    if (!mesh) return nullptr;

    const std::vector<std::vector<int>> bins = grid.BinTriangles(geometry, settings.cellSize);
    const std::vector<std::vector<int>> volumeBins = grid.BinVolumes(geometry, settings.cellSize);
    const int tiles = grid.tileCount();
    const int maxPolys = MaxPolysPerTile(*mesh);
    // Sized before the threads start and never resized while they run, so each tile's blob is
    // written by one worker without a lock.
    std::vector<std::vector<unsigned char>> blobs(static_cast<std::size_t>(tiles));
    // `next` hands out tile indices; `done` is counted apart because tiles finish out of order.
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    const auto work = [&] {
        NavTileBuilder builder(geometry, settings, grid, maxPolys);
        for (int i = next.fetch_add(1); i < tiles; i = next.fetch_add(1)) {
            const auto tile = static_cast<std::size_t>(i);
            // Tiles are numbered row by row: on a grid 5 wide, index 13 is column 3 of row 2.
            blobs[tile] = builder.Build(i % grid.tilesWide, i / grid.tilesWide, bins[tile], volumeBins[tile]);
            // The last few percent are for joining the tiles.
            Report(progress, 0.95f * static_cast<float>(done.fetch_add(1) + 1) / static_cast<float>(tiles));
        }
    };
    const int workers = WorkerCount(settings, tiles);
    std::vector<std::thread> pool;
    // WorkerCount returns at least 1, so this cannot go negative. The calling thread is the
    // remaining worker, and with a count of 1 no thread is started.
    pool.reserve(static_cast<std::size_t>(workers - 1));
    for (int w = 1; w < workers; ++w) pool.emplace_back(work);
    work();
    // The workers use this function's locals by reference, and the blobs may be read only after
    // they have ended.
    for (std::thread& t : pool) t.join();

    // Added in index order on one thread, so the order does not depend on which worker finished
    // first. A refused tile is logged and the build goes on without it.
    for (const auto& blob : blobs) {
        if (blob.empty()) continue;
        if (!AddTileCopy(*mesh, blob.data(), static_cast<int>(blob.size())))
            Log::Error("Navigation mesh: a built tile was refused");
    }

    auto impl = std::make_unique<NavMeshData::Impl>();
    impl->mesh = std::move(mesh);
    impl->settings = settings;
    // The same key BuildOrLoad and Bake look up for this input.
    impl->cacheKey = CacheKey(geometry, settings);
    CountTiles(*impl);
    if (impl->polygonCount == 0) {
        Log::Error("Navigation mesh: the sources hold no walkable surface");
        Report(progress, 1.f);
        return nullptr;
    }
    Log::Info("Navigation mesh built: " + std::to_string(impl->tileCount) + " tiles, " +
              std::to_string(impl->polygonCount) + " polygons from " +
              std::to_string(geometry.TriangleCount()) + " triangles in " +
              std::to_string(static_cast<int>(MillisecondsSince(started))) + " ms on " +
              std::to_string(workers) + " threads");
    Report(progress, 1.f);
    return std::make_unique<NavMeshData>(std::move(impl));
}

std::unique_ptr<NavMeshData> NavMeshBuilder::BuildOrLoad(const NavGeometry& geometry,
                                                         const NavMeshBuildSettings& settings,
                                                         const std::filesystem::path& cacheDirectory,
                                                         std::atomic<float>* progress) {
    // An empty baked path is skipped by the lookup and never equals the writable one, so the built
    // mesh is still stored.
    return BuildOrLoad(geometry, settings, NavMeshCaches{.baked = {}, .writable = cacheDirectory}, progress);
}

std::unique_ptr<NavMeshData> NavMeshBuilder::BuildOrLoad(const NavGeometry& geometry,
                                                         const NavMeshBuildSettings& settings,
                                                         const NavMeshCaches& caches,
                                                         std::atomic<float>* progress) {
    // Empty geometry goes straight to Build, which logs the error and returns null.
    if ((caches.baked.empty() && caches.writable.empty()) || geometry.empty())
        return Build(geometry, settings, progress);
    Report(progress, 0.f);
    const auto started = std::chrono::steady_clock::now();
    const std::uint64_t key = CacheKey(geometry, settings);
    // A mesh found in the baked directory is returned as it is, without a copy in the writable
    // one.
    for (const std::filesystem::path* directory : {&caches.baked, &caches.writable}) {
        if (directory->empty()) continue;
        if (auto loaded = NavMeshCache(*directory).Load(key, settings)) {
            LogLoaded(*loaded, started);
            Report(progress, 1.f);
            return loaded;
        }
    }
    // Build reports 1 before the mesh is saved, so the return, not the progress value, marks the
    // end.
    auto built = Build(geometry, settings, progress);
    if (!built || caches.writable.empty()) return built;
    if (SameDirectory(caches.writable, caches.baked))
        Log::Warning(
            "Navigation mesh: the data directory's cache is the baked one; the built mesh is not stored");
    else
        NavMeshCache(caches.writable).Save(*built);
    // A failed save does not cost the caller the mesh; Bake, whose purpose is the file, returns
    // false instead.
    return built;
}

bool NavMeshBuilder::Bake(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                          const std::filesystem::path& directory) {
    const NavMeshCache cache(directory);
    if (!geometry.empty() && cache.Load(CacheKey(geometry, settings), settings)) {
        // Unchanged, so the file is not rewritten; its new time tells the build the step is done.
        std::error_code ec;
        // The error code is ignored: the file has already loaded, so a time that cannot be set
        // does not fail the bake.
        std::filesystem::last_write_time(cache.filePath(), std::filesystem::file_time_type::clock::now(), ec);
        Log::Info("Baked navigation mesh " + cache.filePath().string() + " is up to date");
        return true;
    }
    auto built = Build(geometry, settings);
    if (!built) return false;
    if (!cache.Save(*built)) return false;
    Log::Info("Baked navigation mesh written to " + cache.filePath().string());
    return true;
}

}  // namespace narik
