/*
 * Fills the city's blocks with buildings, props and ground strips, leaving markets and parks
 * alone. Run settles a block's use first, because the choice of lots depends on it, and FillBlock
 * then lays rows of lots along the two long sides with a lane between them. FillRow walks along a
 * row and lets the Place functions build, each returning the width it used up. Rectangles in
 * reserved_ are kept free by both the lots and the strips. Row positions are given as u along the
 * row and a depth measured from its front edge.
 */
#include "scenes/city/BlockFiller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "scenes/city/CityAppend.h"
#include "scenes/city/Palette.h"

namespace narik::city {
namespace {

constexpr float kEndMargin = 3.f;  // open ground at both ends of a row
constexpr float kGangHalf = 2.f;   // half the lane between the two rows
constexpr float kFrontYard = 3.f;  // every lot keeps at least this much yard before its building
constexpr float kSideGap = 1.2f;   // each side of a building, so neighbours stand 2.4 m apart
constexpr float kBackGap = 1.5f;   // behind a building, before the gang
constexpr float kReserveGap = 1.5f;
// A kampung row facing the gang: its yard, the deepest house and the gap to the street row's backs.
constexpr float kKampungYard = 2.f;
constexpr float kKampungBand = 12.5f;
constexpr float kKampungMinRowDepth = 34.f;

// Relies on the enum running round the compass, with opposite sides two apart: 3 becomes 5 % 4 =
// 1.
Side Opposite(Side side) { return static_cast<Side>((static_cast<int>(side) + 2) % 4); }

}  // namespace

void BlockFiller::Run() {
    for (auto& block : city_.blocks) {
        if (block.use == BlockUse::Market || block.use == BlockUse::Park) continue;
        ChooseUse(block);
        FillBlock(block);
    }
}

// A single avenue on any side makes the block commercial; only blocks without one use up a random
// draw.
void BlockFiller::ChooseUse(Block& block) const {
    bool avenue = false;
    for (Side side : {Side::North, Side::East, Side::South, Side::West})
        avenue = avenue || grid_.LineFacing(block, side).avenue;
    if (avenue)
        block.use = BlockUse::Commercial;
    else
        block.use = rng_.Value() < 0.5f ? BlockUse::Residential : BlockUse::Mixed;
}

void BlockFiller::FillBlock(const Block& block) {
    const Rect& in = block.inner;
    const bool rowsAlongX = in.Width() >= in.Depth();
    const float length = (rowsAlongX ? in.Width() : in.Depth()) - 2 * kEndMargin;
    // Depth of one half of the block, from its edge to the lane. An inner area of 100 by 80 gives
    // rows 94 long and 38 deep.
    const float depth = (rowsAlongX ? in.Depth() : in.Width()) / 2 - kGangHalf;
    const Vec2 c = in.Centre();
    const float along = rowsAlongX ? c.x : c.y;
    for (Side side : rowsAlongX ? std::array{Side::North, Side::South} : std::array{Side::West, Side::East}) {
        // Deep halves get a second row facing the lane. At a depth of 38 the street row keeps 25.5
        // and the back row is 11 deep, with 1.5 left between them.
        const bool kampung = depth >= kKampungMinRowDepth;
        LotFrame row =
            LotFrame::OnBlockSide(block, side, along, length, kampung ? depth - kKampungBand : depth);
        FillRow(block, row, false);
        // As deep as the smallest setback of any street lot, so the yard strip ends where the
        // nearest building can begin.
        AddStrip(GroundKind::Yard, row.Area(-length / 2, length / 2, 0, kFrontYard), block.id);
        if (!kampung) continue;
        const Vec2 gangEdge = row.Point(0, depth);
        // Starts at the lane's edge and looks the other way, so its depth grows back towards the
        // street row.
        LotFrame back(gangEdge, Opposite(side), length, kKampungBand - kBackGap);
        FillRow(block, back, true);
        AddStrip(GroundKind::Yard, back.Area(-length / 2, length / 2, 0, kKampungYard), block.id);
    }
    if (rowsAlongX) {
        AddStrip(GroundKind::Gang,
                 {in.minX + kEndMargin, c.y - kGangHalf, in.maxX - kEndMargin, c.y + kGangHalf}, block.id);
        AddStrip(GroundKind::Yard, {in.minX, in.minZ, in.minX + kEndMargin, in.maxZ}, block.id);
        AddStrip(GroundKind::Yard, {in.maxX - kEndMargin, in.minZ, in.maxX, in.maxZ}, block.id);
    } else {
        AddStrip(GroundKind::Gang,
                 {c.x - kGangHalf, in.minZ + kEndMargin, c.x + kGangHalf, in.maxZ - kEndMargin}, block.id);
        AddStrip(GroundKind::Yard, {in.minX, in.minZ, in.maxX, in.minZ + kEndMargin}, block.id);
        AddStrip(GroundKind::Yard, {in.minX, in.maxZ - kEndMargin, in.maxX, in.maxZ}, block.id);
    }
}

// Goes from -width/2 to +width/2 until less than 7 m is left, the width of the narrowest lot kind.
// Each turn moves u forward, either past a reserved rectangle or by the width of a lot, so the
// loop ends.
void BlockFiller::FillRow(const Block& block, const LotFrame& row, bool kampung) {
    const bool onAvenue = !kampung && grid_.LineFacing(block, row.facing()).avenue;
    const float end = row.width() / 2;
    float u = -end;
    while (end - u >= 7.f) {
        LotKind kind =
            kampung ? (rng_.Value() < 0.1f ? LotKind::Warung : LotKind::House) : DrawKind(block, onAvenue);
        float house = kampung ? rng_.Range(8.f, 12.f) : rng_.Range(10.f, 16.f);
        // The 18 for a ruko is only a first guess for the reserved check; PlaceRuko works out its
        // own width from the room left.
        float want = kind == LotKind::House ? house : (kind == LotKind::Warung ? 7.f : 18.f);
        float width = std::min(want, end - u);
        float blocked = BlockedUntil(row, u, u + width);
        if (blocked > u) {
            u = blocked + kReserveGap;
            continue;
        }
        float used = 0;
        if (kind == LotKind::Ruko) used = PlaceRuko(block, row, u, end - u);
        if (kind == LotKind::Warung) used = PlaceWarung(block, row, u);
        // A return of 0 means nothing was built, so a ruko that does not fit becomes a house on
        // the width already checked.
        if (used <= 0) used = PlaceHouse(block, row, u, width, kampung);
        u += used;
    }
}

BlockFiller::LotKind BlockFiller::DrawKind(const Block& block, bool onAvenue) {
    float ruko = 0.3f, warung = 0.1f;
    if (onAvenue) {
        ruko = 0.75f;
    } else if (block.use == BlockUse::Commercial) {
        ruko = 0.6f;
    } else if (block.use == BlockUse::Residential) {
        ruko = 0.05f;
        warung = 0.08f;
    }
    // One draw is split into bands: on an avenue below 0.75 is a ruko, from there to 0.85 a
    // warung, and the rest a house.
    float draw = rng_.Value();
    if (draw < ruko) return LotKind::Ruko;
    if (draw < ruko + warung) return LotKind::Warung;
    return LotKind::House;
}

// Returns the full width even when it builds nothing, so the row moves on and the lot stays open.
float BlockFiller::PlaceHouse(const Block& block, const LotFrame& row, float u, float width, bool kampung) {
    if (width < (kampung ? 6.5f : 9.f)) return width;  // too narrow to build on: stays yard
    const float setback = kampung ? kKampungYard : rng_.Range(3.5f, 6.f);
    // The back gap is taken off only for street rows; the frame of a kampung row was already
    // shortened by it in FillBlock.
    const float depth = kampung ? std::min(rng_.Range(6.f, 9.f), row.depth() - setback)
                                : std::min(rng_.Range(8.f, 12.f), row.depth() - setback - kBackGap);
    if (depth < 6.f) return width;
    Building house;
    house.kind = BuildingKind::House;
    house.footprint = row.Area(u + kSideGap, u + width - kSideGap, setback, setback + depth);
    house.storeys = rng_.Value() < (kampung ? 0.85f : 0.65f) ? 1 : 2;
    house.height = 3.f * static_cast<float>(house.storeys);
    house.yaw = row.yaw();
    house.wall = palette::Pick(rng_, palette::kWalls);
    house.roof = palette::Pick(rng_, palette::kTiles);
    house.roofKind = RoofKind::Tiled;
    house.blockId = block.id;
    AddBuilding(city_, house);
    if (kampung) return width;
    if (rng_.Value() < 0.8f) {
        // The wall is in two pieces that leave a gate 1.8 m wide in the middle of the lot.
        const float gate = u + width / 2;
        AddFrontWall(city_, row, u + 0.3f, gate - 0.9f, 0.4f);
        AddFrontWall(city_, row, gate + 0.9f, u + width - 0.3f, 0.4f);
    }
    if (setback >= 4.5f && rng_.Value() < 0.5f) {
        PropKind tree = rng_.Value() < 0.7f ? PropKind::PalmTree : PropKind::BanyanTree;
        AddProp(city_, tree, row.Point3(u + width - 2.f, (setback + 0.4f) / 2 + 0.2f, 0.f),
                rng_.Range(0.f, 360.f));
    }
    return width;
}

float BlockFiller::PlaceRuko(const Block& block, const LotFrame& row, float u, float room) {
    const float unit = rng_.Range(4.5f, 6.f);
    // Draws 3 to 6 units and cuts that to what fits: 20 m of room with 5 m units gives 17.6 / 5,
    // so 3 units and a width of 17.4.
    int units = std::min(rng_.Range(3, 7), static_cast<int>((room - 2 * kSideGap) / unit));
    if (units < 2) return 0;
    const float width = units * unit + 2 * kSideGap;
    // Checked again because the row may be wider than the 18 m FillRow tested: six units of 6 m
    // take 38.4 m.
    if (BlockedUntil(row, u, u + width) > u) return 0;
    const float setback = rng_.Range(3.f, 4.5f);
    const float depth = std::min(rng_.Range(12.f, 16.f), row.depth() - setback - kBackGap);
    if (depth < 8.f) return 0;
    Building ruko;
    ruko.kind = BuildingKind::Ruko;
    ruko.footprint = row.Area(u + kSideGap, u + width - kSideGap, setback, setback + depth);
    ruko.storeys = rng_.Range(2, 4);
    // The ground floor is 3.6 m high and each upper one 3.2 m, so three storeys make 10 m.
    ruko.height = 3.6f + 3.2f * static_cast<float>(ruko.storeys - 1);
    ruko.units = units;
    ruko.yaw = row.yaw();
    ruko.wall = palette::Pick(rng_, palette::kWalls);
    const bool tiled = rng_.Value() < 0.3f;
    ruko.roof = tiled ? palette::Pick(rng_, palette::kTiles) : palette::kConcrete;
    ruko.roofKind = tiled ? RoofKind::Tiled : RoofKind::Flat;
    ruko.blockId = block.id;
    AddBuilding(city_, ruko);
    for (int k = 0; k < units; ++k) {
        // Leaves about three units in ten with a motorbike, placed at the unit's middle in front
        // of the building.
        if (rng_.Value() < 0.7f) continue;
        float at = u + kSideGap + unit * (static_cast<float>(k) + 0.5f);
        AddProp(city_, PropKind::ParkedMotorbike, row.Point3(at, setback - 1.2f, 0.f), row.yaw() + 180.f);
    }
    return width;
}

float BlockFiller::PlaceWarung(const Block& block, const LotFrame& row, float u) {
    constexpr float kWidth = 7.f;
    if (row.width() / 2 - u < kWidth) return 0;
    Building warung;
    warung.kind = BuildingKind::Warung;
    // The stall takes 4 m of the 7 m lot, which leaves room at u + 6.2 for the motorbike beside
    // it.
    warung.footprint = row.Area(u + 1.5f, u + 5.5f, kFrontYard, kFrontYard + 3.f);
    warung.height = 2.6f;
    warung.yaw = row.yaw();
    warung.wall = palette::Pick(rng_, palette::kWalls);
    warung.roof = palette::Pick(rng_, palette::kTarpaulins);
    warung.roofKind = RoofKind::Tarpaulin;
    warung.blockId = block.id;
    AddBuilding(city_, warung);
    AddProp(city_, PropKind::ParkedMotorbike, row.Point3(u + 6.2f, 1.5f, 0.f), row.yaw() + 180.f);
    return kWidth;
}

// Returns the largest u reached by any reserved rectangle that touches the lot or its margin, or
// the lowest float when there is none. Callers therefore only compare the result with their own u.
float BlockFiller::BlockedUntil(const LotFrame& row, float u0, float u1) const {
    const Rect lot = row.Area(u0, u1, 0, row.depth()).Inflated(kReserveGap);
    float until = -std::numeric_limits<float>::max();
    for (const auto& r : reserved_.rects) {
        if (!r.Overlaps(lot)) continue;
        // All four corners are tried because u can run either way along either world axis,
        // depending on the side the row faces.
        float far = std::max({row.UOf({r.minX, r.minZ}), row.UOf({r.maxX, r.maxZ}), row.UOf({r.minX, r.maxZ}),
                              row.UOf({r.maxX, r.minZ})});
        until = std::max(until, far);
    }
    return until;
}

// Lays a strip in pieces between the reserved rectangles. A rectangle that covers only part of the
// strip's width still cuts it right across.
void BlockFiller::AddStrip(GroundKind kind, const Rect& strip, int blockId) {
    const bool alongX = strip.Width() >= strip.Depth();
    std::vector<std::pair<float, float>> holes;
    for (const auto& r : reserved_.rects) {
        if (!r.Overlaps(strip)) continue;
        holes.push_back(alongX ? std::pair{r.minX, r.maxX} : std::pair{r.minZ, r.maxZ});
    }
    std::sort(holes.begin(), holes.end());
    float cursor = alongX ? strip.minX : strip.minZ;
    const float end = alongX ? strip.maxX : strip.maxZ;
    auto emit = [&](float a, float b) {
        // Drops slivers under 1 m, and also the negative spans that arise when holes overlap.
        if (b - a < 1.f) return;
        Rect piece = strip;
        if (alongX) {
            piece.minX = a;
            piece.maxX = b;
        } else {
            piece.minZ = a;
            piece.maxZ = b;
        }
        AddGround(city_, kind, piece, blockId);
    };
    for (const auto& [a, b] : holes) {
        emit(cursor, std::min(a, end));
        // The maximum keeps the cursor from moving back. On a strip from 0 to 100 with holes 20 to
        // 50 and 30 to 40, the pieces are 0 to 20 and 50 to 100.
        cursor = std::max(cursor, b);
    }
    emit(cursor, end);
}

}  // namespace narik::city
