/*
 * Holds the current mesh data with the query object and crowd built on it, and answers position,
 * path and triangulation requests. Data comes from a blocking Build or from a worker thread, whose
 * result goes live only once FinishBuild collects it. Both ways end in SetData, which takes agents
 * and obstacles out of the old crowd before replacing anything. UpdateAgents then moves obstacles,
 * agents and crowd in a fixed order. Agents and obstacles are listed by plain pointer and not
 * owned.
 */
#include "platform/nav/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshDataImpl.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavStraightPath.h"

namespace narik {
namespace {

using detail::FilterFor;
using detail::kMaxPathPolys;
using detail::kMaxSearchNodes;
using detail::kPathEndExtents;

// SamplePosition looks this far first and widens only when nothing lies that close.
constexpr float kFirstSampleRadius = 1.f;

const float* Raw(const Vec3& v) { return &v.x; }
Vec3 FromRaw(const float* p) { return {p[0], p[1], p[2]}; }

// The polygon whose closest point is nearest the centre, in true 3D distance (Detour's own nearest-poly
// search counts any polygon under the point within climb height as distance 0).
class NearestPolygon : public dtPolyQuery {
  public:
    // Keeps the pointer to the centre, so the point must outlive the search.
    NearestPolygon(const dtNavMeshQuery& query, const float* center) : query_(query), center_(center) {}
    void process(const dtMeshTile*, dtPoly** polys, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            // Off-mesh connections are links between places, not ground to stand on.
            if (polys[i]->getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            float closest[3];
            if (dtStatusFailed(query_.closestPointOnPoly(refs[i], center_, closest, nullptr))) continue;
            const float d = dtVdistSqr(center_, closest);
            if (d < bestDistanceSq) {
                bestDistanceSq = d;
                best = refs[i];
                dtVcopy(bestPoint, closest);
            }
        }
    }
    // The best so far is kept in members because Detour may hand over the polygons in several
    // batches, with one process call for each.
    float bestDistanceSq = std::numeric_limits<float>::max();
    dtPolyRef best = 0;
    float bestPoint[3] = {};

  private:
    const dtNavMeshQuery& query_;
    const float* center_;
};

Vec3 PolygonNormal(const dtMeshTile& tile, const dtPoly& poly) {
    // Newell's method over the polygon's outline; Detour winds polygons clockwise seen from above.
    Vec3 n{};
    // For the unit square (0,0), (0,1), (1,1), (1,0) in x and z, n.y sums to 2, twice the area,
    // and the other two stay 0.
    for (int i = 0; i < poly.vertCount; ++i) {
        const Vec3 a = FromRaw(&tile.verts[poly.verts[i] * 3]);
        const Vec3 b = FromRaw(&tile.verts[poly.verts[(i + 1) % poly.vertCount] * 3]);
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    n = n.Normalized();
    // The reported normal points up whichever way the outline winds, and a polygon whose normal
    // has no length counts as level.
    if (n.y < 0) n = -n;
    return n.SqrLength() > 0 ? n : Vec3::Up();
}

}  // namespace

// Scratch space reused from one path request to the next. CalculatePath is const but writes to it
// and to the query's search nodes, so two threads must not search the same NavMesh at once.
struct NavMesh::Query {
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query{dtAllocNavMeshQuery(),
                                                                     dtFreeNavMeshQuery};
    std::vector<dtPolyRef> path = std::vector<dtPolyRef>(kMaxPathPolys);
    detail::StraightPathBuffers straight;
};

// One build on a worker thread. The worker hands its result over under the mutex and then raises
// `finished`, which the main thread can poll without taking the lock.
struct NavMesh::Background {
    std::thread thread;
    std::mutex mutex;
    std::unique_ptr<NavMeshData> result;
    std::atomic<bool> finished{false};
    bool dropped = false;  // main thread only
};

NavMesh::NavMesh(std::filesystem::path cacheDirectory, std::filesystem::path bakedDirectory)
    : cacheDirectory_(std::move(cacheDirectory)), bakedDirectory_(std::move(bakedDirectory)) {}

NavMesh::~NavMesh() {
    // The worker writes to progress_, a member of this object, so it has to end before anything is
    // torn down. Its result is discarded.
    if (background_ && background_->thread.joinable()) background_->thread.join();
    for (NavMeshAgent* agent : agents_) agent->DetachFromService();
    for (NavMeshObstacle* obstacle : obstacles_) obstacle->DetachFromService();
}

bool NavMesh::Build(const NavGeometry& geometry, const NavMeshBuildSettings& settings) {
    SetData(NavMeshBuilder::BuildOrLoad(geometry, settings, caches(), &progress_));
    // Asked only after SetData, which drops data that it cannot set up queries for.
    return !empty();
}

void NavMesh::StartBuild(NavGeometry geometry, NavMeshBuildSettings settings) {
    // A build still running is waited for and its result thrown away, so at most one worker
    // exists.
    if (background_ && background_->thread.joinable()) background_->thread.join();
    background_ = std::make_unique<Background>();
    progress_.store(0.f);
    // The plain pointer stays valid for the worker because background_ is replaced or reset only
    // after the thread has been joined.
    Background* job = background_.get();
    // The worker owns its geometry, settings and caches; of this object it uses progress_ alone.
    job->thread = std::thread([this, job, geometry = std::move(geometry), settings, caches = caches()] {
        auto result = NavMeshBuilder::BuildOrLoad(geometry, settings, caches, &progress_);
        std::lock_guard lock(job->mutex);
        job->result = std::move(result);
        // Set after the result is stored, so whoever sees it true will find the result in place.
        job->finished = true;
    });
}

// Stays true after the worker is done, until the thread is joined by FinishBuild.
bool NavMesh::isBuilding() const { return background_ && background_->thread.joinable(); }

bool NavMesh::FinishBuild(bool wait) {
    // Without `wait` this never blocks on a running build, so it can be called every frame.
    if (!isBuilding() || (!wait && !background_->finished)) return false;
    background_->thread.join();
    std::unique_ptr<NavMeshData> result;
    {
        std::lock_guard lock(background_->mutex);
        result = std::move(background_->result);
    }
    // Read before the reset destroys it.
    const bool dropped = background_->dropped;
    background_.reset();
    progress_.store(1.f);
    // Clear was called while this build ran, so its mesh must not come back.
    if (dropped) return false;
    SetData(std::move(result));
    // True says that a result was taken over, even a null one that leaves no mesh.
    return true;
}

void NavMesh::Clear() {
    // A running worker cannot be stopped; its result is marked so that FinishBuild discards it.
    if (background_) background_->dropped = true;
    SetData(nullptr);
}

void NavMesh::SetData(std::unique_ptr<NavMeshData> data) {
    // Agents and obstacles leave while their crowd still exists. The crowd and the query go next,
    // as both point into the mesh that data_ owns, and only then is the data replaced.
    for (NavMeshAgent* agent : agents_) agent->LeaveCrowd();
    for (NavMeshObstacle* obstacle : obstacles_) obstacle->LeaveCrowd();
    crowd_.reset();
    query_.reset();
    data_ = std::move(data);
    // Counts every replacement, clearing included.
    ++generation_;
    if (!data_) return;
    auto query = std::make_unique<Query>();
    if (!query->query || dtStatusFailed(query->query->init(data_->impl().mesh.get(), kMaxSearchNodes))) {
        Log::Error("Navigation mesh: queries could not be set up");
        // Keeps the rule that data without a working query is not held.
        data_.reset();
        return;
    }
    query_ = std::move(query);
    // May be null. Sampling and paths still work then, but UpdateAgents does nothing.
    crowd_ = NavCrowd::Create(*data_);
}

bool NavMesh::SamplePosition(Vec3 sourcePosition, float maxDistance, int areaMask, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    // Written as a negation so that a NaN distance is refused too. One NaN or infinite coordinate
    // is enough to make the sum non-finite.
    if (!query_ || !(maxDistance >= 0.f) ||
        !std::isfinite(sourcePosition.x + sourcePosition.y + sourcePosition.z))
        return false;
    const dtQueryFilter filter = FilterFor(areaMask);
    const dtNavMeshQuery& query = *query_->query;
    dtPolyRef best = 0;
    float bestDistanceSq = 0.f;
    float bestPoint[3] = {};
    // The radius grows fourfold up to the limit: a maxDistance of 10 searches 1, 4 and then 10.
    // Most of the cost of a wide search is avoided when the mesh is close by.
    for (float radius = std::min(maxDistance, kFirstSampleRadius);;
         radius = std::min(maxDistance, radius * 4.f)) {
        const float extents[3] = {radius, radius, radius};
        NearestPolygon nearest(query, Raw(sourcePosition));
        query.queryPolygons(Raw(sourcePosition), extents, &filter, &nearest);
        best = nearest.best;
        bestDistanceSq = nearest.bestDistanceSq;
        // Each pass starts afresh with a new NearestPolygon, so the last pass decides.
        dtVcopy(bestPoint, nearest.bestPoint);
        // Whatever lies within this radius is the nearest overall; beyond it a wider box may hold closer.
        if (best && bestDistanceSq <= radius * radius) break;
        if (radius >= maxDistance) break;
    }
    // The search volume is a box whose corners reach past maxDistance, so the last pass can still
    // find something too far away.
    if (!best || bestDistanceSq > maxDistance * maxDistance) return false;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    // The unchecked lookup is enough because the reference has just come from this same mesh.
    data_->impl().mesh->getTileAndPolyByRefUnsafe(best, &tile, &poly);
    hit.position = FromRaw(bestPoint);
    hit.normal = PolygonNormal(*tile, *poly);
    hit.distance = std::sqrt(bestDistanceSq);
    // A single bit, for example 4 for area 2.
    hit.mask = navareas::Bit(poly->getArea());
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(Vec3 from, Vec3 to, int areaMask, NavMeshPath& path) const {
    path.ClearCorners();
    if (!query_) return false;
    dtNavMeshQuery& query = *query_->query;
    const dtQueryFilter filter = FilterFor(areaMask);
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    query.findNearestPoly(Raw(from), kPathEndExtents, &filter, &startRef, start);
    query.findNearestPoly(Raw(to), kPathEndExtents, &filter, &endRef, end);
    // Both ends need an accepted polygon within kPathEndExtents; the path then runs between the
    // snapped points.
    if (!startRef || !endRef) return false;

    int polyCount = 0;
    const dtStatus status =
        query.findPath(startRef, endRef, start, end, &filter, query_->path.data(), &polyCount, kMaxPathPolys);
    // A partial path is no failure here: when the end cannot be reached, Detour returns the way to
    // the closest polygon it found, and the flag passed on below says so.
    if (dtStatusFailed(status) || polyCount == 0) return false;
    return detail::CornersAlong(query, start, end, endRef, query_->path.data(), polyCount,
                                dtStatusDetail(status, DT_PARTIAL_RESULT), query_->straight, path);
}

NavMeshTriangulation NavMesh::CalculateTriangulation() const {
    NavMeshTriangulation out;
    if (!data_) return out;
    const dtNavMesh& mesh = *data_->impl().mesh;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        // Tile slots can be empty, and such a slot has no header.
        if (!tile || !tile->header) continue;
        // Polygon vertex numbers count within their tile, so each tile needs its own offset.
        const int base = static_cast<int>(out.vertices.size());
        for (int v = 0; v < tile->header->vertCount; ++v)
            out.vertices.push_back(FromRaw(&tile->verts[v * 3]));
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            // Splits the convex polygon into a fan round its first vertex: five vertices give
            // (0,1,2), (0,2,3) and (0,3,4), each with the polygon's area.
            for (int k = 2; k < poly.vertCount; ++k) {
                out.indices.insert(out.indices.end(),
                                   {base + poly.verts[0], base + poly.verts[k - 1], base + poly.verts[k]});
                out.areas.push_back(poly.getArea());
            }
        }
    }
    return out;
}

void NavMesh::UpdateAgents(float deltaTime) {
    if (!crowd_) return;
    // Copies: an agent may leave the crowd (and the list) while it is brought up to date.
    const std::vector<NavMeshAgent*> agents = agents_;
    const std::vector<NavMeshObstacle*> obstacles = obstacles_;
    // Obstacles go first, so that the crowd step steers the agents round their current places. The
    // agents then hand in their requests, and read the outcome after the step.
    for (NavMeshObstacle* obstacle : obstacles) obstacle->BeforeCrowdUpdate(*this, deltaTime);
    for (NavMeshAgent* agent : agents) agent->BeforeCrowdUpdate(*this);
    // With no time passed the crowd stands still, but agents still get both calls.
    if (deltaTime > 0.f) crowd_->Update(deltaTime);
    for (NavMeshAgent* agent : agents) agent->AfterCrowdUpdate(deltaTime);
}

std::size_t NavMesh::agentCount() const { return agents_.size(); }

void NavMesh::Register(NavMeshAgent& agent) {
    // A repeated registration is ignored; a second entry would have the agent updated twice per
    // step.
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void NavMesh::Unregister(NavMeshAgent& agent) { std::erase(agents_, &agent); }

void NavMesh::Register(NavMeshObstacle& obstacle) {
    if (std::find(obstacles_.begin(), obstacles_.end(), &obstacle) == obstacles_.end())
        obstacles_.push_back(&obstacle);
}

void NavMesh::Unregister(NavMeshObstacle& obstacle) { std::erase(obstacles_, &obstacle); }

}  // namespace narik
