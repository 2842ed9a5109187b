/*
 * Dresses finished streets with props, reading geometry that must already be in the city: pavement
 * pieces yield kerbs with lamps or poles, block outlines yield striped corners, and verge
 * rectangles yield palms. Everything goes into the shared city through AddProp, and only the palms
 * draw random numbers. Run it after StreetGrid has added both streets and pavements.
 */
#include "scenes/city/StreetFurniture.h"

#include <cmath>

#include "scenes/city/CityAppend.h"

namespace narik::city {
namespace {

constexpr float kLampSpacing = 35.f;
constexpr float kPoleSpacing = 40.f;
constexpr float kKerbHeight = 0.15f;
constexpr float kStripeLength = 5.f;

}  // namespace

void StreetFurniture::Run() {
    // The loops walk copies, so nothing AddProp appends to the city can disturb the iteration.
    const std::vector<RoadPiece> pieces = city_.roadPieces;
    for (const auto& piece : pieces)
        if (piece.kind == SurfaceKind::Pavement) AlongPavement(piece);
    for (const auto& block : city_.blocks) StripedCorners(block);
    const std::vector<OpenGround> ground = city_.openGround;
    for (const auto& g : ground)
        if (g.kind == GroundKind::Verge) VergePalms(g);
}

void StreetFurniture::AlongPavement(const RoadPiece& pavement) {
    const Rect& r = pavement.rect;
    const Vec2 out = Outward(pavement.kerbSide);
    const bool alongX = pavement.kerbSide == Side::North || pavement.kerbSide == Side::South;
    const float length = alongX ? r.Width() : r.Depth();
    const float start = alongX ? r.minX : r.minZ;
    // The kerb line is the pavement's edge on the carriageway side.
    const float kerb = pavement.kerbSide == Side::North   ? r.maxZ
                       : pavement.kerbSide == Side::South ? r.minZ
                       : pavement.kerbSide == Side::East  ? r.maxX
                                                          : r.minX;
    auto at = [&](float s, float inset, float y) {
        float a = start + s;
        // Inset is measured from the kerb line back into the pavement; the y of a Vec2 holds world
        // z.
        float across = kerb - (alongX ? out.y : out.x) * inset;
        return alongX ? Vec3{a, y, across} : Vec3{across, y, a};
    };
    const float runYaw = alongX ? 90.f : 0.f;
    AddProp(city_, PropKind::Kerb, at(length / 2, 0.1f, 0.02f), runYaw, {0.2f, kKerbHeight, length});

    // Lamps light the north and west kerbs, poles carry the wires along the others.
    const bool lamps = pavement.kerbSide == Side::North || pavement.kerbSide == Side::West;
    const float spacing = lamps ? kLampSpacing : kPoleSpacing;
    if (length < 10.f) return;
    // Posts are centred on the piece with at least 4 left at each end. For lamps on a length of
    // 80, 72 / 35 gives 2 gaps and so 3 lamps, the first at (80 - 70) / 2 = 5, then 40 and 75.
    const int count = static_cast<int>((length - 8.f) / spacing) + 1;
    const float first = (length - spacing * static_cast<float>(count - 1)) / 2;
    for (int k = 0; k < count; ++k) {
        Vec3 p = at(first + spacing * static_cast<float>(k), lamps ? 0.5f : 0.4f, pavement.top);
        AddProp(city_, lamps ? PropKind::StreetLamp : PropKind::UtilityPole, p, YawOf(pavement.kerbSide));
    }
}

void StreetFurniture::StripedCorners(const Block& block) {
    const Rect& o = block.outer;
    const float half = kStripeLength / 2;
    for (float x : {o.minX, o.maxX}) {
        for (float z : {o.minZ, o.maxZ}) {
            // Signs point from the corner into the block, so each stripe starts at the corner and
            // runs 5 along its own edge.
            float inX = x == o.minX ? 1.f : -1.f;
            float inZ = z == o.minZ ? 1.f : -1.f;
            AddProp(city_, PropKind::KerbStripes, {x + inX * half, 0.02f, z + inZ * 0.1f}, 90.f,
                    {0.2f, kKerbHeight, kStripeLength});
            AddProp(city_, PropKind::KerbStripes, {x + inX * 0.1f, 0.02f, z + inZ * half}, 0.f,
                    {0.2f, kKerbHeight, kStripeLength});
        }
    }
}

void StreetFurniture::VergePalms(const OpenGround& verge) {
    const Rect& r = verge.rect;
    const bool alongX = r.Width() >= r.Depth();
    const float length = alongX ? r.Width() : r.Depth();
    const Vec2 c = r.Centre();
    // A verge of length 100 gets palms at 12, 37, 62 and 87; one of 20 or less gets none.
    for (float s = 12.f; s < length - 8.f; s += 25.f) {
        float jitter = rng_.Range(-2.f, 2.f);
        Vec3 p = alongX ? Vec3{r.minX + s, 0.f, c.y + jitter} : Vec3{c.x + jitter, 0.f, r.minZ + s};
        AddProp(city_, PropKind::PalmTree, p, rng_.Range(0.f, 360.f));
    }
}

}  // namespace narik::city
