#pragma once

#include <cstdint>

namespace narik {

// How the navigation mesh is cut from the geometry. The defaults suit the city: about 1.5 km by
// 1.2 km of flat streets, walked by people of 2 m with kerbs they can step over.
struct NavMeshBuildSettings {
    // The walking agent the mesh is made for.
    float agentRadius = 0.4f;
    float agentHeight = 2.f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.f;  // degrees

    // Voxels: horizontal cell size and vertical cell height, metres.
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
    // Width of a square tile, in cells.
    int tileSize = 128;

    // Islands smaller than this (m²) are dropped; regions smaller than the merge size are joined.
    float minRegionArea = 4.f;
    float mergeRegionArea = 20.f;
    float maxEdgeLength = 12.f;           // metres
    float maxSimplificationError = 1.3f;  // cells
    int maxVertsPerPoly = 6;
    float detailSampleDistance = 6.f;  // cells; below 0.9 no height detail is sampled
    float detailSampleMaxError = 1.f;  // cell heights

    // Worker threads for the tiles; 0 takes every core.
    int workerThreads = 0;

    // Bumps when the build itself changes so that old caches are rebuilt.
    static constexpr std::uint32_t kFormatVersion = 1;
};

}  // namespace narik
