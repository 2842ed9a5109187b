/*
 * Makes the query filter for an area mask and turns a corridor of polygons into the corner points
 * of a path. CornersAlong pulls the corridor straight, then corrects the height of each corner.
 */
#include "platform/nav/NavStraightPath.h"

namespace narik::detail {

dtQueryFilter FilterFor(int areaMask) {
    dtQueryFilter filter;
    // Polygon flags have 16 bits, so higher mask bits are dropped. A mask of 5 admits polygons
    // with bit 0 or bit 2 set; -1 admits each polygon with a flag.
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
    return filter;
}

bool CornersAlong(const dtNavMeshQuery& query, const float start[3], const float end[3], dtPolyRef endRef,
                  const dtPolyRef* corridor, int count, bool partialSearch, StraightPathBuffers& buffers,
                  NavMeshPath& path) {
    if (count <= 0) return false;
    const dtPolyRef last = corridor[count - 1];
    const bool partial = last != endRef || partialSearch;
    float target[3] = {end[0], end[1], end[2]};
    // The end lies outside a corridor that stops early, so the path aims for the nearest point on
    // its last polygon.
    if (last != endRef) query.closestPointOnPoly(last, end, target, nullptr);

    int cornerCount = 0;
    // The buffers must have room for kMaxCorners entries, since that is the limit Detour is given.
    query.findStraightPath(start, target, corridor, count, buffers.corners.data(), buffers.cornerFlags.data(),
                           buffers.cornerPolys.data(), &cornerCount, kMaxCorners);
    if (cornerCount == 0) return false;
    // Cleared only once there are corners, so a failure leaves `path` as it was.
    path.ClearCorners();
    path.corners.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) {
        float* corner = &buffers.corners[static_cast<std::size_t>(i) * 3];
        // Corners come on the polygons' plane; lift them onto the detailed surface the agents walk on.
        float height;
        const dtPolyRef ref = buffers.cornerPolys[static_cast<std::size_t>(i)];
        // A corner without a polygon, as Detour reports the end point, or one whose height lookup
        // fails keeps the height it came with.
        if (ref && dtStatusSucceed(query.getPolyHeight(ref, corner, &height))) corner[1] = height;
        path.corners.push_back({corner[0], corner[1], corner[2]});
    }
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

}  // namespace narik::detail
