#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/nav/NavAreas.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshBuildSettings.h"
#include "platform/nav/NavMeshCaches.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/nav/NavMeshTriangulation.h"

namespace narik {

class NavCrowd;
class NavMeshObstacle;
class NavMeshAgent;

// The navigation service: the scene's navigation mesh, its queries and the crowd of walking agents.
// Provided through Engine::services() (InstallNavigation does it). Area masks are ints with one bit per
// area index, as the game's components compute them; kAllAreas (-1) accepts every area.
//
// Queries and agents belong to the main thread. Building may run elsewhere: StartBuild builds on a
// background thread while the game goes on, and the mesh is swapped in between frames.
class NavMesh {
  public:
    static constexpr int kAllAreas = navareas::kAllAreas;

    // `cacheDirectory` (the game's data directory) keeps the built mesh between starts; empty: no cache.
    // `bakedDirectory` holds meshes baked when the game was built, looked at first and never written.
    explicit NavMesh(std::filesystem::path cacheDirectory = {}, std::filesystem::path bakedDirectory = {});
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // --- Building ---
    // Builds (or loads from the cache) and puts the mesh in use at once. False, with the old mesh
    // dropped, when nothing walkable came of it.
    bool Build(const NavGeometry& geometry, const NavMeshBuildSettings& settings = {});
    // Builds in the background; FinishBuild (called every frame by the agents' stage) swaps it in.
    // A build already running is waited for and its result dropped.
    void StartBuild(NavGeometry geometry, NavMeshBuildSettings settings = {});
    bool isBuilding() const;
    // 0 to 1 over the running build (1 when idle).
    float buildProgress() const { return progress_.load(std::memory_order_relaxed); }
    // Swaps in a finished background build; true when it did. With `wait`, waits for a running one.
    bool FinishBuild(bool wait = false);
    // Puts a mesh built elsewhere in use (null clears the mesh). Agents re-join the new crowd.
    void SetData(std::unique_ptr<NavMeshData> data);
    // The scene that put the mesh in use is gone: the mesh, its queries and its crowd go with it,
    // and so does the mesh of a background build still running for it once that build finishes.
    void Clear();
    const NavMeshData* data() const { return data_.get(); }
    bool empty() const { return !data_; }
    // Changes whenever another mesh is put in use, so work begun on the old one can tell.
    unsigned meshGeneration() const { return generation_; }
    const std::filesystem::path& cacheDirectory() const { return cacheDirectory_; }
    void SetCacheDirectory(std::filesystem::path directory) { cacheDirectory_ = std::move(directory); }

    const std::filesystem::path& bakedDirectory() const { return bakedDirectory_; }
    void SetBakedDirectory(std::filesystem::path directory) { bakedDirectory_ = std::move(directory); }
    // Both, as the builder takes them (a background build on the loading screen does).
    NavMeshCaches caches() const { return {.baked = bakedDirectory_, .writable = cacheDirectory_}; }

    // --- Queries ---
    // Area index by name, -1 for no such area. The built-in areas are named from the start; the game
    // names its own through areaNames().
    int GetAreaFromName(std::string_view name) const { return areaNames_.FromName(name); }
    NavAreaNames& areaNames() { return areaNames_; }
    const NavAreaNames& areaNames() const { return areaNames_; }
    // The mesh point nearest `sourcePosition` within `maxDistance`, on an area of `areaMask`.
    bool SamplePosition(Vec3 sourcePosition, float maxDistance, int areaMask, NavMeshHit& hit) const;
    // The path from `from` to `to` over areas of `areaMask`, both ends near the mesh (within the agent's
    // reach). True for a complete or partial path; false with PathInvalid and no corners for no path.
    bool CalculatePath(Vec3 from, Vec3 to, int areaMask, NavMeshPath& path) const;
    // The whole mesh as triangles, with each triangle's area.
    NavMeshTriangulation CalculateTriangulation() const;

    // --- Agents ---
    // One crowd step: agents read their settings, the crowd moves, agents move their objects.
    void UpdateAgents(float deltaTime);
    std::size_t agentCount() const;
    // Called by NavMeshAgent as it is enabled and disabled.
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    // Called by NavMeshObstacle likewise.
    void Register(NavMeshObstacle& obstacle);
    void Unregister(NavMeshObstacle& obstacle);
    NavCrowd* crowd() const { return crowd_.get(); }

  private:
    struct Query;
    struct Background;

    NavAreaNames areaNames_;
    std::filesystem::path cacheDirectory_;
    std::filesystem::path bakedDirectory_;
    std::unique_ptr<NavMeshData> data_;
    std::unique_ptr<Query> query_;
    std::unique_ptr<NavCrowd> crowd_;
    std::unique_ptr<Background> background_;
    std::atomic<float> progress_{1.f};
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshObstacle*> obstacles_;
    unsigned generation_ = 0;
};

}  // namespace narik
