/*
 * Builds the flat parts of the city: ground, open areas, road surfaces and the paint on them.
 * Coordinates are already in world space, so each function first sets the identity placement.
 * Surfaces are written to both the body and the far builder, while paint and paving joints go to
 * the body only. Slab and Mark do the basic shapes, and layers are kept apart by small height
 * steps, so changing one height means checking those above and below it.
 */
#include "scenes/city/models/StreetModels.h"

#include <cmath>

namespace narik::city {

namespace {

constexpr Color kAsphalt = Color::Hex(0x3B3D42);
constexpr Color kMarking = Color::Hex(0xE3E0D6);
constexpr Color kPaving = Color::Hex(0xC4BCAD);
constexpr Color kDriveway = Color::Hex(0xA9A398);
constexpr Color kGround = Color::Hex(0x9CB866);
constexpr float kMarkingTop = 0.03f;
// Paint and joints lie flat on the surface: their top is all anyone sees of them.
constexpr std::uint8_t kFlat = MeshBuilder::kTop;
// What stands or lies on the ground shows everything but its underside.
constexpr std::uint8_t kOnGround = MeshBuilder::kAllFaces & ~MeshBuilder::kBottom;

Color GroundColour(GroundKind kind) {
    switch (kind) {
        case GroundKind::Yard:
            return Color::Hex(0xD8CCAF);
        case GroundKind::Gang:
            return Color::Hex(0xBDB7AB);
        case GroundKind::Forecourt:
            return Color::Hex(0xCEC8BC);
        case GroundKind::CarPark:
            return Color::Hex(0x5A5C61);
        case GroundKind::Plaza:
            return Color::Hex(0xD9A282);
        case GroundKind::Park:
            return Color::Hex(0x88BF55);
        case GroundKind::Courtyard:
            return Color::Hex(0xE4D7BF);
        case GroundKind::Verge:
            return Color::Hex(0x82B34F);
    }
    // Reached by a kind that has no case above; it then looks like the plain ground tiles.
    return kGround;
}

// `bottom` and `top` are heights in the world, not a thickness. Callers put the bottom below zero
// so that the sides reach into the ground and no gap shows along the edge.
void Slab(MeshBuilder& b, const Rect& r, float bottom, float top, Color c) {
    const Vec2 centre = r.Centre();
    b.Box({centre.x, (bottom + top) / 2, centre.y}, {r.Width(), top - bottom, r.Depth()}, c, kOnGround);
}

// `top` is the height of the visible paint: the box is 1 cm thick and centred half of that lower.
// Since only the top face is built, that thickness never shows.
void Mark(MeshBuilder& b, Vec2 centre, Vec2 size, float top) {
    b.Box({centre.x, top - 0.005f, centre.y}, {size.x, 0.01f, size.y}, kMarking, kFlat);
}

// The margin of 1.5 m keeps lane paint from starting right at the edge of the junction. It walks
// through all crossings for each point asked about.
bool InCrossing(const CityLayout& city, Vec2 p) {
    for (const auto& c : city.crossings)
        if (c.box.Inflated(1.5f).Contains(p)) return true;
    return false;
}

}  // namespace

void AddGroundTileModel(ModelParts& p, const GroundTile& tile) {
    const Vec2 c = tile.rect.Centre();
    p.SetTransform(Mat4::Identity());
    // The ground lies 3 cm under the tile's nominal top, which leaves room for the surfaces laid
    // over it. Near by it is split 4 by 4, far off it is a single piece.
    p.body.Plane({c.x, tile.top - 0.03f, c.y}, tile.rect.Size(), 4, 4, kGround);
    p.far.Plane({c.x, tile.top - 0.03f, c.y}, tile.rect.Size(), 1, 1, kGround);
}

void AddOpenGroundModel(ModelParts& p, const OpenGround& g) {
    p.SetTransform(Mat4::Identity());
    const Vec2 c = g.rect.Centre();
    // Areas up to 1 mm high count as flat and are drawn as a plane at exactly 0; higher ones
    // become a slab with sides, sunk 10 cm into the ground.
    const float top = g.top > 0.001f ? g.top : 0.f;
    for (MeshBuilder* b : {&p.body, &p.far}) {
        if (g.top > 0.001f)
            Slab(*b, g.rect, -0.1f, top, GroundColour(g.kind));
        else
            b->Plane({c.x, top, c.y}, g.rect.Size(), 1, 1, GroundColour(g.kind));
    }
    if (g.kind != GroundKind::CarPark) return;
    // Parking bays along the longer side.
    const bool alongX = g.rect.Width() >= g.rect.Depth();
    const float length = alongX ? g.rect.Width() : g.rect.Depth();
    // Lines stand 2.7 m apart and keep 2 m clear of both ends: a 30 m side gets ten, at 2, 4.7 and
    // so on to 26.3. A side of 4 m or less gets none.
    for (float s = 2.f; s < length - 2.f; s += 2.7f) {
        // Two rows, centred at a quarter and three quarters of the shorter side. The 4.5 m lines
        // run across the longer side, so the middle stays free as the driving lane if the car park
        // is deep enough.
        for (float edge : {0.25f, 0.75f}) {
            const Vec2 at = alongX ? Vec2{g.rect.minX + s, g.rect.minZ + g.rect.Depth() * edge}
                                   : Vec2{g.rect.minX + g.rect.Width() * edge, g.rect.minZ + s};
            Mark(p.body, at, alongX ? Vec2{0.12f, 4.5f} : Vec2{4.5f, 0.12f}, top + 0.015f);
        }
    }
}

void AddRoadPieceModel(ModelParts& p, const RoadPiece& piece) {
    p.SetTransform(Mat4::Identity());
    const Color c = piece.kind == SurfaceKind::Carriageway ? kAsphalt
                    : piece.kind == SurfaceKind::Pavement  ? kPaving
                                                           : kDriveway;
    Slab(p.body, piece.rect, -0.2f, piece.top, c);
    // Far off the street is its surfaces: no joints, paint or kerb stripes.
    Slab(p.far, piece.rect, -0.2f, piece.top, c);
    if (piece.kind != SurfaceKind::Pavement) return;
    // Paving joints every two metres, so the pavement reads as slabs.
    const bool alongX = piece.rect.Width() >= piece.rect.Depth();
    const float length = alongX ? piece.rect.Width() : piece.rect.Depth();
    const Color joint{c.r * 0.86f, c.g * 0.86f, c.b * 0.86f, 1};
    // The first joint comes after one full slab and none falls on the end: 10 m gives joints at 2,
    // 4, 6 and 8. What is left over makes a shorter last slab.
    for (float s = 2.f; s < length; s += 2.f) {
        const Vec2 at = alongX ? Vec2{piece.rect.minX + s, piece.rect.Centre().y}
                               : Vec2{piece.rect.Centre().x, piece.rect.minZ + s};
        const Vec2 size = alongX ? Vec2{0.05f, piece.rect.Depth()} : Vec2{piece.rect.Width(), 0.05f};
        // The joint's top lies 4 mm above the paving, enough to be drawn over it without sharing
        // its plane.
        p.body.Box({at.x, piece.top + 0.002f, at.y}, {size.x, 0.004f, size.y}, joint, kFlat);
    }
}

// Paints one carriageway piece, with the line positions taken from its road rather than from the
// piece, so the paint lines up from one piece to the next. Pieces of another kind, or with an id
// that no road has, are left bare.
void AddLaneMarkings(ModelParts& p, const CityLayout& city, const RoadPiece& piece) {
    if (piece.kind != SurfaceKind::Carriageway) return;
    const Road* road = nullptr;
    for (const auto& r : city.roads)
        if (r.id == piece.roadId) road = &r;
    if (!road) return;
    p.body.SetTransform(Mat4::Identity());
    const bool alongX = road->runsAlongX;
    const float from = alongX ? piece.rect.minX : piece.rect.minZ,
                to = alongX ? piece.rect.maxX : piece.rect.maxZ;
    // From here on positions are (distance along the road, offset from its centre line); these two
    // helpers swap the axes, so the code below is written once for both directions.
    auto point = [&](float s, float offset) {
        return alongX ? Vec2{s, road->centre + offset} : Vec2{road->centre + offset, s};
    };
    auto size = [&](float length, float width) { return alongX ? Vec2{length, width} : Vec2{width, length}; };
    // This comes to 1.5 cm above the carriageway's own top.
    const float top = piece.top + kMarkingTop - 0.02f + 0.005f;
    // Dashed lines between the lanes; a double line down the middle of an avenue.
    std::vector<float> dashed;
    if (road->lanesPerDirection == 1) {
        dashed.push_back(0.f);
    } else {
        // Lines lie at whole lane widths on both sides of the centre: three lanes of 3 m give 3,
        // -3, 6 and -6. The centre itself is left to the double line.
        for (int k = 1; k < road->lanesPerDirection; ++k) {
            dashed.push_back(road->LaneWidth() * static_cast<float>(k));
            dashed.push_back(-road->LaneWidth() * static_cast<float>(k));
        }
    }
    // A 3 m dash and a 4 m gap. On a piece from 0 to 20 the dashes start at 1.5, 8.5 and 15.5; one
    // that would not end before the piece does is left out.
    for (float s = from + 1.5f; s + 3.f < to; s += 7.f) {
        // The dash's middle and both ends are tested on the centre line. One hit drops the whole 7
        // m step, double line included, so lines stop together at a junction.
        if (InCrossing(city, point(s + 1.5f, 0)) || InCrossing(city, point(s, 0)) ||
            InCrossing(city, point(s + 3.f, 0)))
            continue;
        for (float offset : dashed) Mark(p.body, point(s + 1.5f, offset), size(3.f, 0.14f), top);
        // The double line is solid: each piece is as long as the step, so it starts where the one
        // before ended.
        if (road->lanesPerDirection > 1)
            for (float offset : {-0.15f, 0.15f}) Mark(p.body, point(s + 3.5f, offset), size(7.f, 0.12f), top);
    }
}

// For each arm in use, paints the stripes and then the stop line outside the junction's box. The
// index in `arms` is cast to Side, so the array has to follow the enum's order.
void AddZebraCrossings(ModelParts& p, const Crossing& crossing) {
    p.body.SetTransform(Mat4::Identity());
    const Rect& box = crossing.box;
    // A fixed height in the world: unlike the lane paint, it does not follow the top of a road
    // piece.
    const float top = 0.02f + 0.01f;
    constexpr float kGap = 1.2f, kLength = 3.f;
    for (int side = 0; side < 4; ++side) {
        if (!crossing.arms[static_cast<std::size_t>(side)]) continue;
        const Side s = static_cast<Side>(side);
        const bool northSouth = s == Side::North || s == Side::South;
        // Stripes run along the arm; they step across its width.
        const float across0 = northSouth ? box.minX : box.minZ, across1 = northSouth ? box.maxX : box.maxZ;
        const float along = s == Side::North   ? box.maxZ + kGap + kLength / 2
                            : s == Side::South ? box.minZ - kGap - kLength / 2
                            : s == Side::East  ? box.maxX + kGap + kLength / 2
                                               : box.minX - kGap - kLength / 2;
        // Stripes half a metre wide with half a metre between them. An 8 m wide arm gets seven,
        // starting at 0.6 and ending with the one from 6.6 to 7.1; the next would run past the
        // edge.
        for (float a = across0 + 0.6f; a + 0.5f < across1 - 0.3f; a += 1.f) {
            const Vec2 at = northSouth ? Vec2{a + 0.25f, along} : Vec2{along, a + 0.25f};
            Mark(p.body, at, northSouth ? Vec2{0.5f, kLength} : Vec2{kLength, 0.5f}, top);
        }
        // The stop line before the stripes.
        const float stop = s == Side::North   ? box.maxZ + kGap + kLength + 0.6f
                           : s == Side::South ? box.minZ - kGap - kLength - 0.6f
                           : s == Side::East  ? box.maxX + kGap + kLength + 0.6f
                                              : box.minX - kGap - kLength - 0.6f;
        const float mid = (across0 + across1) / 2, half = (across1 - across0) / 2;
        // Only the lane coming in (cars keep left): the left half seen by a driver arriving.
        const float laneCentre = (s == Side::North || s == Side::West) ? mid + half / 2 : mid - half / 2;
        const Vec2 at = northSouth ? Vec2{laneCentre, stop} : Vec2{stop, laneCentre};
        Mark(p.body, at, northSouth ? Vec2{half - 0.3f, 0.35f} : Vec2{0.35f, half - 0.3f}, top);
    }
}

}  // namespace narik::city
