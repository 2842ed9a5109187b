#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/math/Quat.h"
#include "platform/nav/NavAreas.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshBuildSettings.h"
#include "support/TempDir.h"

namespace narik::navtest {

// The roads of these scenes: the first area past the built-in ones, as a game's own area would be.
inline constexpr int kRoadArea = navareas::kBuiltInCount;

// An axis-aligned rectangle on the ground (x0..x1, z0..z1).
struct Rect {
    float x0, z0, x1, z1;
    bool Contains(float x, float z, float margin = 0.f) const {
        return x >= x0 - margin && x <= x1 + margin && z >= z0 - margin && z <= z1 + margin;
    }
};

// A 0.5 m thick slab (top at `top`) or a block standing on the ground (0..height) over a rectangle.
inline void AddSlab(NavGeometry& g, Rect r, int area, float top = 0.f) {
    g.AddBox(Mat4::Identity(), {(r.x0 + r.x1) / 2, top - 0.25f, (r.z0 + r.z1) / 2},
             {r.x1 - r.x0, 0.5f, r.z1 - r.z0}, area);
}
inline void AddBlock(NavGeometry& g, Rect r, float height = 3.f) {
    g.AddBox(Mat4::Identity(), {(r.x0 + r.x1) / 2, height / 2, (r.z0 + r.z1) / 2},
             {r.x1 - r.x0, height, r.z1 - r.z0}, navareas::kNotWalkable);
}

// Small tiles so that even these little scenes span several of them.
inline NavMeshBuildSettings SmallSceneSettings() {
    NavMeshBuildSettings s;
    s.cellSize = 0.2f;
    s.tileSize = 64;
    return s;
}

// A 40 m square yard with a wall across it from z = 8 to the far side at x = 19..21.
inline const Rect kYard{0, 0, 40, 40};
inline const Rect kWall{19, 8, 21, 40};
inline NavGeometry YardWithWall() {
    NavGeometry g;
    AddSlab(g, kYard, navareas::kWalkable);
    AddBlock(g, kWall);
    return g;
}

// A 40 m yard crossed by a road along z (x = 18..22), and a road ring along its edges: the ring's
// west, north and east sides (x < 4, z > 36, x > 36).
inline const Rect kCrossRoad{18, 0, 22, 40};
inline const Rect kRingWest{0, 0, 4, 40};
inline const Rect kRingNorth{0, 36, 40, 40};
inline const Rect kRingEast{36, 0, 40, 40};
inline NavGeometry YardWithRoads(bool ring) {
    NavGeometry g;
    AddSlab(g, kYard, navareas::kWalkable);
    AddSlab(g, kCrossRoad, kRoadArea);
    if (ring) {
        AddSlab(g, kRingWest, kRoadArea);
        AddSlab(g, kRingNorth, kRoadArea);
        AddSlab(g, kRingEast, kRoadArea);
    }
    return g;
}
inline bool OnAnyRoad(float x, float z, float margin) {
    for (const Rect& r : {kCrossRoad, kRingWest, kRingNorth, kRingEast})
        if (r.Contains(x, z, margin)) return true;
    return false;
}

// Every test's scratch directory carries this prefix.
class TempDir : public test::TempDir {
  public:
    TempDir() : test::TempDir("narik-nav") {}
};

}  // namespace narik::navtest
