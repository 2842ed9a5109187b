/*
 * Turns each rectangle of the layout into an axis-aligned box tagged with a navigation area. A
 * piece is given by the height of its top, and AddSlab hangs a box of the wanted thickness below
 * it.
 */
#include "scenes/kota/LayoutNavGeometry.h"

#include <algorithm>

#include "core/GameLayers.h"
#include "platform/math/Quat.h"

namespace narik {

namespace {

constexpr float kGroundThickness = 0.5f;
constexpr float kMinSlab = 0.02f;

// The centre lies half a thickness below the top: top 0.2 and thickness 0.2 give a centre at 0.1.
Vec3 SlabCentre(const city::Rect& r, float top, float thickness) {
    return {(r.minX + r.maxX) / 2.f, top - thickness / 2.f, (r.minZ + r.maxZ) / 2.f};
}

void AddSlab(NavGeometry& g, const city::Rect& r, float top, float thickness, int area) {
    g.AddBox(Mat4::Identity(), SlabCentre(r, top, thickness), {r.Width(), thickness, r.Depth()}, area);
}

}  // namespace

NavGeometry NavGeometryFromLayout(const city::CityLayout& layout) {
    NavGeometry g;
    const int walkable = navareas::kWalkable;
    const int road = navareas::kJalanan;
    const int blocked = navareas::kNotWalkable;
    for (const city::GroundTile& tile : layout.groundTiles)
        AddSlab(g, tile.rect, tile.top, kGroundThickness, walkable);
    // The slab reaches down to zero, but a top of 0 still gets 0.02 of thickness instead of a flat
    // box.
    for (const city::OpenGround& ground : layout.openGround)
        AddSlab(g, ground.rect, ground.top, std::max(ground.top, kMinSlab), walkable);
    for (const city::RoadPiece& piece : layout.roadPieces)
        AddSlab(g, piece.rect, piece.top, std::max(piece.top, kMinSlab), road);
    for (const city::Building& b : layout.buildings) AddSlab(g, b.footprint, b.height, b.height, blocked);
    return g;
}

}  // namespace narik
