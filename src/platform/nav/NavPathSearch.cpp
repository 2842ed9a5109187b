/*
 * Runs a Detour path search in slices. Begin snaps both ends to the mesh and opens the search,
 * Continue advances it and at the end stores the polygon corridor, and TakeResult turns that
 * corridor into corners. Everything between calls lives in Impl, and the stored mesh generation is
 * compared before the query is used again, because the query points into the Detour mesh it was
 * set up on. The NavMesh is held by plain pointer and must outlive a running search.
 */
#include "platform/nav/NavPathSearch.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <vector>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshDataImpl.h"
#include "platform/nav/NavStraightPath.h"

namespace narik {

struct NavPathSearch::Impl {
    // The allocation may yield null, which Begin answers with NoPath.
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query{dtAllocNavMeshQuery(),
                                                                     dtFreeNavMeshQuery};
    const NavMesh* mesh = nullptr;
    const dtNavMesh* queryMesh = nullptr;  // the Detour mesh the query was set up on
    unsigned generation = 0;
    // Detour keeps a pointer to the filter for the whole search.
    dtQueryFilter filter;
    // The ends after snapping to the mesh, not the points the caller asked for.
    float start[3] = {};
    float end[3] = {};
    dtPolyRef endRef = 0;
    // Sized once to the most polygons a corridor may have, then reused by later searches.
    std::vector<dtPolyRef> corridor = std::vector<dtPolyRef>(detail::kMaxPathPolys);
    int corridorCount = 0;
    bool partial = false;
    detail::StraightPathBuffers straight;
};

NavPathSearch::NavPathSearch() : impl_(std::make_unique<Impl>()) {}
NavPathSearch::~NavPathSearch() = default;

NavPathSearch::Outcome NavPathSearch::Begin(const NavMesh& mesh, Vec3 from, Vec3 to, int areaMask) {
    Impl& s = *impl_;
    // Set ahead of the checks, so each early return reports NoPath and leaves no mesh from an
    // earlier search behind.
    outcome_ = Outcome::NoPath;
    s.mesh = nullptr;
    const NavMeshData* data = mesh.data();
    if (!data || !s.query) return outcome_;
    const dtNavMesh* detourMesh = data->impl().mesh.get();
    // The address alone is not enough, since a new mesh can be allocated where the old one was.
    // When both match, the query and its node pool are reused.
    if (s.queryMesh != detourMesh || s.generation != mesh.meshGeneration()) {
        // Cleared before init, so a failed init is tried again by the next Begin.
        s.queryMesh = nullptr;
        if (dtStatusFailed(s.query->init(detourMesh, detail::kMaxSearchNodes))) return outcome_;
        s.queryMesh = detourMesh;
    }
    s.mesh = &mesh;
    s.generation = mesh.meshGeneration();
    s.filter = detail::FilterFor(areaMask);
    dtPolyRef startRef = 0;
    s.endRef = 0;
    s.query->findNearestPoly(&from.x, detail::kPathEndExtents, &s.filter, &startRef, s.start);
    s.query->findNearestPoly(&to.x, detail::kPathEndExtents, &s.filter, &s.endRef, s.end);
    // A reference of 0 means no polygon that passes the filter lies within reach of that end.
    if (!startRef || !s.endRef) return outcome_;
    if (dtStatusFailed(s.query->initSlicedFindPath(startRef, s.endRef, s.start, s.end, &s.filter)))
        return outcome_;
    outcome_ = Outcome::Searching;
    return outcome_;
}

NavPathSearch::Outcome NavPathSearch::Continue(int steps) {
    Impl& s = *impl_;
    if (outcome_ != Outcome::Searching) return outcome_;
    // Has to come before the query is touched, as its mesh may be gone.
    if (!s.mesh || s.mesh->meshGeneration() != s.generation) {
        Cancel();
        return outcome_;
    }
    int done = 0;
    // At least one step is run, so a caller passing 0 or less still gets to an end.
    const dtStatus status = s.query->updateSlicedFindPath(steps > 0 ? steps : 1, &done);
    if (dtStatusInProgress(status)) return outcome_;
    s.corridorCount = 0;
    const dtStatus finished =
        dtStatusSucceed(status)
            ? s.query->finalizeSlicedFindPath(s.corridor.data(), &s.corridorCount, detail::kMaxPathPolys)
            : status;
    // The detail bit is set when the corridor stops short of the goal; this still counts as Found
    // and ends up as PathPartial.
    s.partial = dtStatusDetail(finished, DT_PARTIAL_RESULT);
    outcome_ = dtStatusSucceed(finished) && s.corridorCount > 0 ? Outcome::Found : Outcome::NoPath;
    return outcome_;
}

bool NavPathSearch::TakeResult(NavMeshPath& path) {
    Impl& s = *impl_;
    if (outcome_ != Outcome::Found) return false;
    // Changed before the remaining checks, so a result can be taken once only, even if making the
    // corners fails.
    outcome_ = Outcome::Abandoned;
    if (!s.mesh || s.mesh->meshGeneration() != s.generation) return false;
    // Built aside and moved over at the end, which leaves the caller's path alone on failure.
    NavMeshPath found;
    if (!detail::CornersAlong(*s.query, s.start, s.end, s.endRef, s.corridor.data(), s.corridorCount,
                              s.partial, s.straight, found))
        return false;
    path = std::move(found);
    return true;
}

void NavPathSearch::Cancel() {
    outcome_ = Outcome::Abandoned;
    impl_->mesh = nullptr;
}

}  // namespace narik
