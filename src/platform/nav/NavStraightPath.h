#pragma once

// Inside the navigation service only: what one-shot and step-by-step path searches share.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <vector>

#include "platform/nav/NavMeshPath.h"

namespace narik::detail {

inline constexpr int kMaxPathPolys = 8192;
inline constexpr int kMaxCorners = 2048;
// How far from each end a path looks for the mesh (the agent's reach).
inline constexpr float kPathEndExtents[3] = {2.f, 4.f, 2.f};
// A city-wide route may open tens of thousands of polygons; the node pool is the query's memory.
inline constexpr int kMaxSearchNodes = 65000;

dtQueryFilter FilterFor(int areaMask);

// Scratch memory for turning a polygon corridor into corners.
struct StraightPathBuffers {
    std::vector<float> corners = std::vector<float>(kMaxCorners * 3);
    std::vector<unsigned char> cornerFlags = std::vector<unsigned char>(kMaxCorners);
    std::vector<dtPolyRef> cornerPolys = std::vector<dtPolyRef>(kMaxCorners);
};

// The corners along `corridor` (from `start` toward `end`, whose polygon is `endRef`), lifted onto the
// detailed surface, into `path`; `partialSearch` says the search itself stopped short. False, with
// `path` untouched, when no corner came of it.
bool CornersAlong(const dtNavMeshQuery& query, const float start[3], const float end[3], dtPolyRef endRef,
                  const dtPolyRef* corridor, int count, bool partialSearch, StraightPathBuffers& buffers,
                  NavMeshPath& path);

}  // namespace narik::detail
