/*
 * Builds the geometry of one building from simple solids, sorted into body, glass and a coarse far
 * version. AddBuildingModel sets a frame with its origin on the ground at the footprint's centre
 * and the front facing +Z; StandIn, the function for the building's kind and Roof then work in
 * those local coordinates. A helper that changes the transform for a tilted or turned part has to
 * put the building's frame back, since later parts rely on it. Random-looking choices come from
 * Variant, so a building looks the same each time it is built.
 */
#include "scenes/city/models/BuildingModels.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "scenes/city/Palette.h"

namespace narik::city {

namespace {

constexpr Color kShutter = Color::Hex(0xA7AEB4);
constexpr Color kShutterRib = Color::Hex(0x858C93);
constexpr Color kFrame = Color::Hex(0xF4F0E6);
constexpr Color kDoor = Color::Hex(0x7A4B2F);
constexpr Color kDark = Color::Hex(0x2C2F33);
constexpr Color kGlass = Color::Hex(0x3D5568);
constexpr std::array<Color, 5> kAwnings{Color::Hex(0xD9483B), Color::Hex(0x2F6FB3), Color::Hex(0x3C9A5F),
                                        Color::Hex(0xE58A2E), Color::Hex(0x7A4FB0)};
constexpr std::array<Color, 5> kSigns{Color::Hex(0xD6302B), Color::Hex(0x1C5FAE), Color::Hex(0xF2C230),
                                      Color::Hex(0x2E9B59), Color::Hex(0xF27B35)};

// A stable number per building for the choices its layout leaves open (awning colour, signs).
std::uint32_t Variant(const Building& b) {
    // Unsigned arithmetic wraps on overflow, which is fine for a hash. Both factors are odd, so
    // the lowest bit is that of id xor units: houses with consecutive ids and equal units get
    // their doors on opposite sides.
    return static_cast<std::uint32_t>(b.id) * 2654435761u ^ static_cast<std::uint32_t>(b.units * 97);
}

// Alpha is kept and nothing is clamped, so a factor above 1 could push a channel past 1.
Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// Doors, windows, shutters and signs are set against the front wall (or the back one): the face
// toward the wall is never seen. Walls stand on the ground: nor is their underside.
constexpr std::uint8_t kOnWall = MeshBuilder::kAllFaces & ~MeshBuilder::kBack;
// On the back wall it is the +Z face that touches the building.
constexpr std::uint8_t kOnBackWall = MeshBuilder::kAllFaces & ~MeshBuilder::kFront;
constexpr std::uint8_t kOnGround = MeshBuilder::kAllFaces & ~MeshBuilder::kBottom;

// A hipped roof over a w × d box of wall height h; the ridge runs along the longer side.
void HipRoof(MeshBuilder& b, const Mat4& place, float w, float d, float h, float rise, float overhang,
             Color color) {
    // The code below assumes the longer side lies along X. A deeper building gets the same roof
    // turned by 90 degrees, with the two sizes swapped.
    const bool alongX = w >= d;
    const float W = (alongX ? w : d) + overhang * 2, D = (alongX ? d : w) + overhang * 2;
    b.SetTransform(alongX ? place : place * Mat4::TRS({}, Quat::Euler(0, 90.f, 0), Vec3::One()));
    // Half the ridge length. Pulling the ridge in by half the depth gives the four slopes the same
    // pitch: a 10 by 6 box with 0.45 overhang has W 10.9 and D 6.9, so hr is 2 and the ridge 4
    // long. On a square plan the ridge shrinks to a point.
    const float hr = std::max(0.f, W / 2 - D / 2);
    // The eaves start a little below the wall top, so no gap shows between wall and roof.
    const float y = h - 0.05f;
    Vec3 fl{-W / 2, y, D / 2}, fr{W / 2, y, D / 2}, bl{-W / 2, y, -D / 2}, br{W / 2, y, -D / 2};
    Vec3 rl{-hr, h + rise, 0}, rr{hr, h + rise, 0};
    // The corners of the four slopes are listed the same way round as seen from outside; swapping
    // two of them would turn that slope's face inward.
    b.Quad(fr, rr, rl, fl, color);
    b.Quad(bl, rl, rr, br, Shade(color, 0.9f));
    b.Triangle(fl, rl, bl, Shade(color, 0.95f));
    b.Triangle(br, rr, fr, Shade(color, 0.95f));
    // Undoes the quarter turn for whatever is drawn next.
    b.SetTransform(place);
}

// A gable roof with the ridge along X and walled gable ends.
void GableRoof(MeshBuilder& b, const Mat4& place, float w, float d, float h, float rise, Color roof,
               Color wall) {
    b.SetTransform(place);
    // Half sizes, with the roof reaching 0.3 past the gable ends and 0.4 past the front and back
    // walls.
    const float W = w / 2 + 0.3f, D = d / 2 + 0.4f;
    Vec3 fl{-W, h, D}, fr{W, h, D}, bl{-W, h, -D}, br{W, h, -D}, tl{-W, h + rise, 0}, tr{W, h + rise, 0};
    b.Quad(fr, tr, tl, fl, roof);
    b.Quad(bl, tl, tr, br, Shade(roof, 0.88f));
    // The gable wall is narrower than the roof, so its peak is scaled down to keep its edges
    // parallel to the slopes and below them. With d = 8 and rise = 1.76, D is 4.4 and the peak
    // lies 1.6 above the wall, 0.16 under the ridge.
    Vec3 gl0{-w / 2, h, d / 2}, gl1{-w / 2, h + rise * (d / 2) / D, 0}, gl2{-w / 2, h, -d / 2};
    b.Triangle(gl0, gl1, gl2, wall);
    Vec3 gr0{w / 2, h, d / 2}, gr1{w / 2, h + rise * (d / 2) / D, 0}, gr2{w / 2, h, -d / 2};
    b.Triangle(gr2, gr1, gr0, wall);
}

// Draws in the transform already set on the builder, unlike the two roofs above, which are handed
// the frame and set it themselves.
void FlatRoof(MeshBuilder& b, float w, float d, float h, Color wall) {
    b.Box({0, h + 0.04f, 0}, {w - 0.3f, 0.08f, d - 0.3f}, palette::kConcrete);
    b.Box({0, h + 0.45f, d / 2 - 0.1f}, {w, 0.9f, 0.2f}, wall);
    b.Box({0, h + 0.45f, -d / 2 + 0.1f}, {w, 0.9f, 0.2f}, wall);
    // The side parapets are shorter by the thickness of the front and back ones, 0.2 at each end,
    // so the four do not overlap at the corners.
    b.Box({-w / 2 + 0.1f, h + 0.45f, 0}, {0.2f, 0.9f, d - 0.4f}, wall);
    b.Box({w / 2 - 0.1f, h + 0.45f, 0}, {0.2f, 0.9f, d - 0.4f}, wall);
}

void Roof(MeshBuilder& body, const Mat4& place, const Building& b, float w, float d) {
    switch (b.roofKind) {
        case RoofKind::Tiled:
            // The rise follows the shorter side, across which the roof slopes: 8 by 6 gives 1.92.
            HipRoof(body, place, w, d, b.height, std::min(w, d) * 0.32f, 0.45f, b.roof);
            break;
        case RoofKind::MetalGable:
            // The cap of 4 takes effect at depths above about 18, which keeps wide halls from
            // getting towering roofs.
            GableRoof(body, place, w, d, b.height, std::min(d * 0.22f, 4.f), b.roof, b.wall);
            break;
        case RoofKind::Tarpaulin: {
            // The sheet is shifted forward by 0.4, so before the tilt it hangs about 1.2 over the
            // front and 0.4 over the back.
            body.SetTransform(place *
                              Mat4::TRS({0, b.height + 0.35f, 0.4f}, Quat::Euler(-6.f, 0, 0), Vec3::One()));
            body.Box({}, {w + 0.8f, 0.08f, d + 1.6f}, b.roof);
            body.SetTransform(place);
            break;
        }
        case RoofKind::Flat:
        // The deck and parapet are the same for both kinds; the dome itself is drawn by Mosque
        // and, for the far version, by StandIn.
        case RoofKind::Dome:
            FlatRoof(body, w, d, b.height, b.wall);
            break;
    }
}

// Windows on a wall face at local z = `front`, one row per storey from `firstStorey`.
void WindowRows(ModelParts& p, float w, float front, float storey, int firstStorey, int storeys,
                float spacing) {
    // At least one window, however narrow the wall. The pitch is then stretched to fill the width:
    // w = 10 with spacing 3.2 gives 3 windows at -3.33, 0 and 3.33.
    const int count = std::max(1, static_cast<int>(w / spacing));
    // Callers start at storey 1 because the ground floor has its own doors and windows, so a
    // single-storey building gets no rows.
    for (int f = firstStorey; f < storeys; ++f) {
        for (int i = 0; i < count; ++i) {
            const float x = (static_cast<float>(i) + 0.5f - static_cast<float>(count) / 2) * (w / count);
            const float y = storey * static_cast<float>(f) + storey * 0.5f;
            p.body.Box({x, y, front + 0.03f}, {1.35f, 1.55f, 0.06f}, kFrame, kOnWall);
            // The pane reaches from 0.05 to 0.09 in front of the wall and the frame from 0 to
            // 0.06. The pane's face thus stands clear of the frame's and the two do not flicker.
            p.glass.Box({x, y, front + 0.07f}, {1.1f, 1.3f, 0.04f}, kGlass, kOnWall);
        }
    }
}

void Walls(ModelParts& p, float w, float d, float h, Color wall) {
    // Boxes are placed by their centre, so half the height puts the base on the ground.
    p.body.Box({0, h / 2, 0}, {w, h, d}, wall, kOnGround);
    // A darker plinth reads as the wall meeting the ground.
    p.body.Box({0, 0.25f, 0}, {w + 0.06f, 0.5f, d + 0.06f}, Shade(wall, 0.72f), kOnGround);
}

void House(ModelParts& p, const Building& b, float w, float d, std::uint32_t v, bool porch = true) {
    Walls(p, w, d, b.height, b.wall);
    // A storey count of 0 is treated as 1 to avoid dividing by zero.
    const float front = d / 2, storey = b.height / static_cast<float>(std::max(1, b.storeys));
    // Door off-centre, a window either side, a porch on the bigger houses.
    const float doorX = (v & 1) ? w * 0.2f : -w * 0.2f;
    p.body.Box({doorX, 1.05f, front + 0.04f}, {1.0f, 2.1f, 0.08f}, kDoor, kOnWall);
    for (float x : {-w * 0.38f + 0.6f, w * 0.38f - 0.6f}) {
        // Leaves out a window that would crowd the door. At w = 8 the door is at 1.6 from the
        // middle and the windows at 2.44 either side: the near one is 0.84 away and dropped, the
        // far one 4.04 away and kept. From a width of about 11.1 both fit.
        if (std::fabs(x - doorX) < 1.4f) continue;
        p.body.Box({x, 1.6f, front + 0.03f}, {1.3f, 1.3f, 0.06f}, kFrame, kOnWall);
        p.glass.Box({x, 1.6f, front + 0.07f}, {1.05f, 1.05f, 0.04f}, kGlass, kOnWall);
    }
    WindowRows(p, w, front, storey, 1, b.storeys, 3.2f);
    // The posts stand just inside the outer edge of the porch roof, which starts at the wall and
    // reaches 1.8 out.
    if (porch && w > 7.5f) {
        p.body.Box({doorX, 2.6f, front + 0.9f}, {2.6f, 0.12f, 1.8f}, b.roof);
        p.body.Box({doorX - 1.2f, 1.3f, front + 1.7f}, {0.15f, 2.6f, 0.15f}, kFrame);
        p.body.Box({doorX + 1.2f, 1.3f, front + 1.7f}, {0.15f, 2.6f, 0.15f}, kFrame);
    }
}

void Ruko(ModelParts& p, const Building& b, float w, float d, std::uint32_t v) {
    Walls(p, w, d, b.height, b.wall);
    const int units = std::max(1, b.units);
    const float unit = w / static_cast<float>(units), front = d / 2;
    const float storey = b.height / static_cast<float>(std::max(1, b.storeys));
    // Caps the shop front at 3.6, so shutter, awning and sign keep their proportions in a building
    // with tall storeys. The upper windows still use the full storey height.
    const float groundStorey = std::min(storey, 3.6f);
    for (int u = 0; u < units; ++u) {
        const float cx = -w / 2 + unit * (static_cast<float>(u) + 0.5f);
        // A step of 7 varies neighbouring units. With v = 0, units 0, 1 and 2 get 0, 7 and 14,
        // hence awnings 0, 2 and 4 and signs 0, 2 and 4.
        const std::uint32_t uv = v + static_cast<std::uint32_t>(u) * 7u;
        // Roller shutter, half of them open on a dark shop inside.
        const bool open = (uv % 3) == 0;
        const float sw = unit - 0.7f, sh = groundStorey - 0.9f;
        p.body.Box({cx, sh / 2 + 0.05f, front + 0.03f}, {sw, sh, 0.06f}, open ? kDark : kShutter, kOnWall);
        if (!open)
            for (int r = 1; r < 4; ++r)
                p.body.Box({cx, 0.05f + sh * static_cast<float>(r) / 4.f, front + 0.07f}, {sw, 0.05f, 0.02f},
                           kShutterRib, kOnWall);
        // Awning and a painted signboard above it.
        p.body.SetTransform(FrontFrame(b) * Mat4::TRS({cx, groundStorey - 0.65f, front + 0.75f},
                                                      Quat::Euler(16.f, 0, 0), Vec3::One()));
        // Drawn round the origin of the tilted frame set just above, which already holds its
        // position.
        p.body.Box({}, {unit - 0.15f, 0.07f, 1.5f}, kAwnings[uv % kAwnings.size()]);
        // The signboard, the upper windows' frames and the next unit expect the upright frame
        // again.
        p.body.SetTransform(FrontFrame(b));
        const Color sign = kSigns[(uv / 3) % kSigns.size()];
        p.body.Box({cx, groundStorey - 0.15f, front + 0.1f}, {unit - 0.4f, 0.75f, 0.14f}, sign, kOnWall);
        p.body.Box({cx - unit * 0.1f, groundStorey - 0.15f, front + 0.18f}, {unit * 0.5f, 0.2f, 0.03f},
                   Color::Hex(0xFBF6EA), kOnWall);
        // Windows upstairs, a unit wide each.
        for (int f = 1; f < b.storeys; ++f) {
            const float y = storey * static_cast<float>(f) + storey * 0.5f;
            for (float dx : {-unit * 0.22f, unit * 0.22f}) {
                p.body.Box({cx + dx, y, front + 0.03f}, {1.25f, 1.5f, 0.06f}, kFrame, kOnWall);
                p.glass.Box({cx + dx, y, front + 0.07f}, {1.0f, 1.25f, 0.04f}, kGlass, kOnWall);
            }
        }
        // Strips mark the joints between units, so the first unit has none on its left and a
        // single unit gets none.
        if (u > 0)
            p.body.Box({cx - unit / 2, b.height / 2, front + 0.05f}, {0.2f, b.height, 0.1f},
                       Shade(b.wall, 0.85f), kOnWall);
    }
}

void Warung(ModelParts& p, const Building& b, float w, float d, std::uint32_t v) {
    // The walled part covers the rear 70 percent of the depth, from -0.5d to 0.2d, which leaves
    // the front 30 percent open.
    p.body.Box({0, b.height / 2, -d * 0.15f}, {w, b.height, d * 0.7f}, b.wall, kOnGround);
    // An open front with a counter under the tarpaulin, posts at the corners.
    p.body.Box({0, 0.5f, d * 0.28f}, {w * 0.85f, 1.0f, 0.5f}, Color::Hex(0x9C6B43));
    p.body.Box({0, 1.02f, d * 0.28f}, {w * 0.87f, 0.05f, 0.6f}, Color::Hex(0xE9DCC3));
    // The posts rise 0.4 above the walls to meet the raised tarpaulin; half of that is added to
    // the centre to keep their feet on the ground.
    for (float x : {-w / 2 + 0.1f, w / 2 - 0.1f})
        p.body.Box({x, b.height / 2 + 0.2f, d / 2 - 0.1f}, {0.12f, b.height + 0.4f, 0.12f},
                   Color::Hex(0x6E4B2E));
    // The depth works out to 0.2d + 0.05, just in front of the wall behind the counter and not at
    // the building's front edge.
    p.body.Box({0, b.height - 0.3f, -d * 0.15f + d * 0.35f + 0.05f}, {w * 0.6f, 0.45f, 0.08f},
               kSigns[v % kSigns.size()]);
}

void MarketHall(ModelParts& p, const Building& b, float w, float d) {
    Walls(p, w, d, b.height, b.wall);
    // Wide openings along the front and the sides, a sign over the main door.
    const int bays = std::max(2, static_cast<int>(w / 8.f));
    // Front and back get matching openings with 2 of wall left between neighbours: a width of 30
    // makes 3 bays of 10 with openings 8 wide. The back ones need the other face mask.
    for (int i = 0; i < bays; ++i) {
        const float x = -w / 2 + w * (static_cast<float>(i) + 0.5f) / static_cast<float>(bays);
        p.body.Box({x, 1.6f, d / 2 + 0.03f}, {w / bays - 2.f, 3.2f, 0.06f}, kDark, kOnWall);
        p.body.Box({x, 1.6f, -d / 2 - 0.03f}, {w / bays - 2.f, 3.2f, 0.06f}, kDark, kOnBackWall);
    }
    p.body.Box({0, b.height - 1.2f, d / 2 + 0.12f}, {std::min(w * 0.4f, 18.f), 1.6f, 0.2f},
               Color::Hex(0x1C5FAE), kOnWall);
    p.body.Box({0, b.height - 1.2f, d / 2 + 0.24f}, {std::min(w * 0.3f, 13.f), 0.5f, 0.04f}, kFrame, kOnWall);
    // Rows follow a fixed storey of 3.5 and not b.storeys: a hall 8 high counts 2 storeys and gets
    // one row, centred at 5.25.
    WindowRows(p, w, d / 2, 3.5f, 1, static_cast<int>(b.height / 3.5f), 5.f);
}

void Mosque(ModelParts& p, const Building& b, float w, float d) {
    Walls(p, w, d, b.height, b.wall);
    const float r = std::min(w, d) * 0.32f;
    p.body.Cylinder({0, b.height, 0}, r * 1.05f, 1.2f, 16, b.wall);
    // The sphere is centred on the top of the drum, so its lower half sinks into drum and building
    // and the upper half forms the dome.
    p.body.Sphere({0, b.height + 1.2f, 0}, r, 8, 16, palette::kDomeGreen);
    // Starts 0.2 below the top of the dome, so the tapering spike has no gap under it.
    p.body.Cylinder({0, b.height + 1.2f + r - 0.2f, 0}, 0.12f, 2.2f, 6, palette::kDomeGold, 0.02f);
    p.body.Sphere({0, b.height + 1.2f + r + 1.2f, 0}, 0.28f, 4, 8, palette::kDomeGold);
    // Arched windows and the door on the front and sides.
    for (int i = -2; i <= 2; ++i) {
        const float x = static_cast<float>(i) * w / 6.f;
        p.body.Box({x, 2.2f, d / 2 + 0.03f}, {1.6f, i == 0 ? 3.2f : 2.4f, 0.06f}, i == 0 ? kDoor : kFrame,
                   kOnWall);
        if (i != 0) p.glass.Box({x, 2.3f, d / 2 + 0.07f}, {1.3f, 2.0f, 0.04f}, Color::Hex(0x2F6E5E), kOnWall);
    }
    p.body.Box({0, b.height + 0.5f, d / 2 + 0.1f}, {w + 0.2f, 0.3f, 0.2f}, palette::kDomeGreen);
}

void Minaret(ModelParts& p, const Building& b, float w, float d) {
    const float r = std::min(w, d) * 0.45f;
    // The parts are stacked by their base heights: the shaft ends at b.height, the ring adds 0.35,
    // the upper drum 2.2 and the cone 2.6, so the cone ends at b.height + 5.15 with the ball round
    // its tip. Changing one height means moving whatever stands above it.
    p.body.Cylinder({}, r, b.height, 10, b.wall);
    p.body.Cylinder({0, b.height * 0.7f, 0}, r * 1.5f, 0.4f, 10, palette::kDomeGreen);
    p.body.Cylinder({0, b.height, 0}, r * 1.35f, 0.35f, 10, palette::kDomeGreen);
    p.body.Cylinder({0, b.height + 0.35f, 0}, r * 0.8f, 2.2f, 10, b.wall);
    p.body.Cylinder({0, b.height + 2.55f, 0}, r * 0.95f, 2.6f, 10, palette::kDomeGreen, 0.05f);
    p.body.Sphere({0, b.height + 5.3f, 0}, 0.25f, 4, 8, palette::kDomeGold);
}

void Office(ModelParts& p, const Building& b, float w, float d) {
    p.body.Box({0, b.height / 2, 0}, {w, b.height, d}, b.wall, kOnGround);
    // Bands of glass all round, storey by storey.
    const int storeys = std::max(2, b.storeys);
    const float storey = b.height / static_cast<float>(storeys);
    for (int f = 1; f < storeys; ++f) {
        const float y = storey * static_cast<float>(f) + storey * 0.45f;
        // One box slightly larger than the walls shows as a band on the four sides. With height 12
        // and 3 storeys, the bands are 2 high and centred at 5.8 and 9.8.
        p.glass.Box({0, y, 0}, {w + 0.1f, storey * 0.5f, d + 0.1f}, palette::kGlassBlue);
    }
    p.glass.Box({0, 1.6f, d / 2 + 0.05f}, {w * 0.6f, 2.8f, 0.06f}, palette::kGlassBlue, kOnWall);
    p.body.Box({0, 3.5f, d / 2 + 0.8f}, {w * 0.7f, 0.25f, 1.6f}, kFrame);
    p.body.Box({0, b.height + 0.6f, 0}, {w * 0.5f, 1.2f, d * 0.5f}, palette::kConcrete);
}

void Shop(ModelParts& p, const Building& b, float w, float d, Color band, bool glassFront, bool openFront) {
    Walls(p, w, d, b.height, b.wall);
    const float front = d / 2;
    // An open front takes precedence over a glass one; with neither flag set, the shop gets a
    // plain door and a window.
    if (openFront) {
        p.body.Box({0, 1.7f, front + 0.03f}, {w * 0.75f, 3.4f, 0.06f}, kDark, kOnWall);
    } else if (glassFront) {
        p.glass.Box({0, 1.5f, front + 0.05f}, {w * 0.8f, 2.6f, 0.06f}, palette::kGlassBlue, kOnWall);
        for (int i = 0; i <= 4; ++i)
            p.body.Box({-w * 0.4f + w * 0.2f * static_cast<float>(i), 1.5f, front + 0.1f},
                       {0.15f, 2.6f, 0.08f}, kFrame);
    } else {
        p.body.Box({-w * 0.25f, 1.05f, front + 0.04f}, {1.0f, 2.1f, 0.08f}, kDoor, kOnWall);
        p.glass.Box({w * 0.15f, 1.4f, front + 0.05f}, {w * 0.4f, 1.3f, 0.06f}, kGlass, kOnWall);
    }
    // The signboard hangs below the wall top but no higher than a 4 high wall would put it, so it
    // stays near the shop front on taller buildings.
    p.body.Box({0, std::min(b.height, 4.f) - 0.45f, front + 0.12f}, {w * 0.92f, 0.8f, 0.2f}, band, kOnWall);
    p.body.Box({0, std::min(b.height, 4.f) - 0.45f, front + 0.24f}, {w * 0.5f, 0.25f, 0.04f}, kFrame,
               kOnWall);
    WindowRows(p, w, front, 3.3f, 1, std::max(1, b.storeys), 3.4f);
}

// The building as it reads from far off: its walls in their colour and its roof, a dome or the
// glass bands of an office, none of the doors, windows, signs and awnings.
void StandIn(MeshBuilder& far, const Mat4& place, const Building& b, float w, float d) {
    switch (b.kind) {
        case BuildingKind::Minaret: {
            const float r = std::min(w, d) * 0.45f;
            // One box stands in for shaft and top; the extra 5 roughly matches the height of the
            // upper drum and cone in Minaret.
            far.Box({0, (b.height + 5.f) / 2, 0}, {r * 2, b.height + 5.f, r * 2}, b.wall);
            return;
        }
        case BuildingKind::Office: {
            far.Box({0, b.height / 2, 0}, {w, b.height, d}, b.wall, kOnGround);
            const int storeys = std::max(2, b.storeys);
            const float storey = b.height / static_cast<float>(storeys);
            for (int f = 1; f < storeys; ++f)
                far.Box({0, storey * static_cast<float>(f) + storey * 0.45f, 0},
                        {w + 0.1f, storey * 0.5f, d + 0.1f}, palette::kGlassBlue);
            return;
        }
        case BuildingKind::Mosque:
            far.Box({0, b.height / 2, 0}, {w, b.height, d}, b.wall, kOnGround);
            // Same centre and radius as the near dome with half the segments each way, so the
            // outline barely changes when the models swap.
            far.Sphere({0, b.height + 1.2f, 0}, std::min(w, d) * 0.32f, 4, 8, palette::kDomeGreen);
            break;
        default:
            far.Box({0, b.height / 2, 0}, {w, b.height, d}, b.wall, kOnGround);
            break;
    }
    // The same roof code as the near model, so both share one silhouette.
    Roof(far, place, b, w, d);
}

}  // namespace

Vec2 FrontFrameSize(const Building& b) {
    // The footprint is aligned to the world, so a building turned by 90 or 270 degrees has its
    // front along the footprint's depth: 12 by 8 becomes 8 wide and 12 deep. The threshold absorbs
    // rounding in the sine.
    const bool sideways = std::fabs(std::sin(b.yaw * math::kDeg2Rad)) > 0.7f;
    return sideways ? Vec2{b.footprint.Depth(), b.footprint.Width()}
                    : Vec2{b.footprint.Width(), b.footprint.Depth()};
}

Mat4 FrontFrame(const Building& b) {
    const Vec2 c = b.footprint.Centre();
    return Mat4::TRS({c.x, 0, c.y}, Quat::Euler(0, b.yaw, 0), Vec3::One());
}

void AddBuildingModel(ModelParts& p, const Building& b) {
    const Vec2 size = FrontFrameSize(b);
    const float w = size.x, d = size.y;
    const Mat4 place = FrontFrame(b);
    const std::uint32_t v = Variant(b);
    // Has to come first: StandIn and the kind functions place their parts in local coordinates
    // without setting this frame.
    p.SetTransform(place);
    StandIn(p.far, place, b, w, d);
    switch (b.kind) {
        case BuildingKind::House:
            House(p, b, w, d, v);
            break;
        case BuildingKind::BoardingHouse:
            // The door into the room is its own object, so the front stays clear for it.
            House(p, b, w, d, v, false);
            break;
        case BuildingKind::Ruko:
            Ruko(p, b, w, d, v);
            break;
        case BuildingKind::Warung:
            Warung(p, b, w, d, v);
            break;
        case BuildingKind::MarketHall:
            MarketHall(p, b, w, d);
            break;
        case BuildingKind::Mosque:
            Mosque(p, b, w, d);
            break;
        case BuildingKind::Minaret:
            Minaret(p, b, w, d);
            // Its cone and ball already close the top, so Roof is skipped.
            return;
        case BuildingKind::Office:
            Office(p, b, w, d);
            // The concrete block drawn by Office takes the place of a roof.
            return;
        case BuildingKind::FuelKiosk:
            Shop(p, b, w, d, palette::kFuelRed, true, false);
            break;
        case BuildingKind::Workshop:
            Shop(p, b, w, d, Color::Hex(0x1C5FAE), false, true);
            break;
        case BuildingKind::Warteg:
            Shop(p, b, w, d, Color::Hex(0x2E9B59), true, false);
            break;
        case BuildingKind::Bank:
            Shop(p, b, w, d, Color::Hex(0x1F4E8C), true, false);
            break;
    }
    // Comes after the kind's own parts and relies on them having put the building's frame back,
    // because a flat roof uses the transform as it finds it.
    Roof(p.body, place, b, w, d);
    p.SetTransform(Mat4::Identity());
}

}  // namespace narik::city
