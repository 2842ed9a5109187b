/*
 * Turns props of the layout into world-space boxes, cylinders and spheres, written into the
 * builders the caller passes in. AddPropModel picks one function by kind; that function sets its
 * own placement, and AddPropModel puts the identity back at the end. Solid parts go to the body
 * and lit ones to the glow; only kerbs also write to the far builder. Wires are a separate step:
 * WiredTogether judges a pair of poles and AddPoleWires strings them, counting on the height and
 * crossarm that Pole builds.
 */
#include "scenes/city/models/PropModels.h"

#include <array>
#include <cmath>

namespace narik::city {

namespace {

constexpr Color kTrunk = Color::Hex(0x8B6B4A);
constexpr Color kPalmLeaf = Color::Hex(0x3F9B45);
constexpr Color kPalmLeafLight = Color::Hex(0x55B252);
constexpr Color kBanyanLeaf = Color::Hex(0x3E8A3A);
constexpr Color kMetal = Color::Hex(0x4A4F55);
constexpr Color kConcretePole = Color::Hex(0xA9A59C);
constexpr Color kKerbLight = Color::Hex(0xE6E2D8);
constexpr Color kKerbDark = Color::Hex(0x222226);
constexpr Color kWire = Color::Hex(0x1E1E20);
constexpr std::array<Color, 5> kBikePaint{Color::Hex(0xD8382F), Color::Hex(0x2F6FB3), Color::Hex(0x1D1D1F),
                                          Color::Hex(0xF2EFE8), Color::Hex(0x3C9A5F)};

// The lamp's height and arm also place its light in LampLightPosition, so a change here moves the
// light along with the head.
constexpr float kLampHeight = 7.f;
constexpr float kLampArm = 1.8f;
// AddPoleWires hangs its wires from this height too; the crossarm offset in Pole has to change
// together with the one used there.
constexpr float kPoleHeight = 8.5f;

// A repeatable number from the position, so a prop keeps its height or paint on every run without
// storing it. Only x and z count, in cells of 1/13 m by 1/7 m: two props within one cell come out
// alike, whatever their y.
std::uint32_t Hash(Vec3 p) {
    // Unsigned arithmetic: the product wraps by design (a signed one would overflow).
    auto cell = [](float v) { return static_cast<std::uint32_t>(static_cast<std::int32_t>(v)); };
    return cell(p.x * 13.f) * 73856093u ^ cell(p.z * 7.f) * 19349663u;
}

// Props are turned about the vertical only, yaw in degrees, and scale stays one: the functions
// that honour `size` work it into their box dimensions instead.
Mat4 Frame(const Prop& prop) { return Mat4::TRS(prop.position, Quat::Euler(0, prop.yaw, 0), Vec3::One()); }

// The prop's yaw is not used: the hash turns the crown instead. The height runs from 5.5 m (h % 30
// = 0) to 8.4 m (29) in steps of 10 cm.
void Palm(ModelParts& p, const Prop& prop) {
    const std::uint32_t h = Hash(prop.position);
    const float height = 5.5f + static_cast<float>(h % 30) / 10.f;
    const Mat4 at = Mat4::Translation(prop.position);
    p.body.SetTransform(at);
    p.body.Cylinder({}, 0.2f, height, 6, kTrunk, 0.13f);
    for (int i = 0; i < 7; ++i) {
        // Seven leaves stand about 51.4 degrees apart, and the whole crown is turned by 0 to 39
        // degrees. As seven is odd, leaves 0 and 6 are neighbours of the same light green.
        const float yaw = static_cast<float>(i) * 360.f / 7.f + static_cast<float>(h % 40);
        p.body.SetTransform(at * Mat4::TRS({0, height, 0}, Quat::Euler(28.f, yaw, 0), Vec3::One()));
        // The leaf is pushed out along its own z: centred at 1.4 and 2.9 long, it runs from -0.05
        // to 2.85, so its inner end stays inside the trunk's top.
        p.body.Box({0, 0, 1.4f}, {0.75f, 0.06f, 2.9f}, i % 2 ? kPalmLeaf : kPalmLeafLight);
    }
}

void Banyan(ModelParts& p, const Prop& prop) {
    p.body.SetTransform(Mat4::Translation(prop.position));
    p.body.Cylinder({}, 0.6f, 3.6f, 7, Color::Hex(0x6E5236), 0.45f);
    // The main crown reaches down to 5.6 - 3.6 = 2 m, well below the trunk's top at 3.6 m, so no
    // gap shows between them. The two smaller spheres overlap it and break up the round outline.
    p.body.Sphere({0, 5.6f, 0}, 3.6f, 4, 8, kBanyanLeaf);
    p.body.Sphere({2.4f, 4.8f, 1.0f}, 2.4f, 3, 7, Color::Hex(0x4A9A40));
    p.body.Sphere({-2.1f, 4.9f, -1.2f}, 2.5f, 3, 7, Color::Hex(0x367D33));
}

void Lamp(ModelParts& p, const Prop& prop) {
    // The arm reaches over the carriageway: the lamp faces the road along its yaw.
    p.SetTransform(Frame(prop));
    p.body.Cylinder({}, 0.11f, kLampHeight, 6, kMetal, 0.08f);
    p.body.Box({0, kLampHeight - 0.05f, kLampArm / 2}, {0.08f, 0.08f, kLampArm}, kMetal);
    p.body.Box({0, kLampHeight - 0.1f, kLampArm}, {0.32f, 0.14f, 0.7f}, kMetal);
    // The glowing panel is 4 cm thick around 6.81 m, so its top meets the head's underside at 6.83
    // m. It is a little smaller than the head, which leaves a metal rim around it.
    p.glow.Box({0, kLampHeight - 0.19f, kLampArm}, {0.26f, 0.04f, 0.6f}, Color::Hex(0xFFF2D0));
}

void Pole(ModelParts& p, const Prop& prop) {
    p.body.SetTransform(Frame(prop));
    p.body.Cylinder({}, 0.14f, kPoleHeight, 6, kConcretePole, 0.1f);
    p.body.Box({0, kPoleHeight - 0.5f, 0}, {1.6f, 0.1f, 0.1f}, kMetal);
    p.body.Box({0, kPoleHeight - 1.6f, 0.15f}, {0.35f, 0.45f, 0.3f}, Color::Hex(0x6B7077));
}

// A kerb stone line: slightly wider than the pavement's edge so its face never shares a plane with it.
void Kerb(ModelParts& p, const Prop& prop, bool stripes) {
    // Only size.x decides: at zero or less the whole usual size is taken, and any y or z given
    // with it is ignored.
    const Vec3 size = prop.size.x > 0 ? prop.size : Vec3{0.2f, 0.15f, 5.f};
    // All the builders get the placement here, not just the body, because the kerb also writes to
    // the far builder.
    p.SetTransform(Frame(prop));
    const float w = size.x + 0.06f, h = size.y + (stripes ? 0.035f : 0.03f);
    constexpr std::uint8_t kOnGround = MeshBuilder::kAllFaces & ~MeshBuilder::kBottom;
    // Far off a striped kerb is a plain one.
    p.far.Box({0, h / 2, 0}, {w, h, size.z}, kKerbLight, kOnGround);
    if (!stripes) {
        p.body.Box({0, h / 2, 0}, {w, h, size.z}, kKerbLight, kOnGround);
        return;
    }
    // Stones are about half a metre long, stretched to fill the line exactly: 5 m gives 10 of 0.5
    // m, 5.2 m gives 10 of 0.52 m. The minimum of one keeps a very short kerb from dividing by
    // zero.
    const int n = std::max(1, static_cast<int>(std::round(size.z / 0.5f)));
    const float seg = size.z / static_cast<float>(n);
    // The stones touch end to end: only the line's two ends show their faces.
    for (int i = 0; i < n; ++i) {
        std::uint8_t faces = MeshBuilder::kTop | MeshBuilder::kLeft | MeshBuilder::kRight;
        if (i == 0) faces |= MeshBuilder::kBack;
        if (i == n - 1) faces |= MeshBuilder::kFront;
        // Stone centres start half a stone in from the -z end: for 5 m the first lies at -2.5 +
        // 0.25 = -2.25. That is why stone 0 carries the back face and the last one the front.
        p.body.Box({0, h / 2, -size.z / 2 + seg * (static_cast<float>(i) + 0.5f)}, {w + 0.02f, h, seg},
                   i % 2 ? kKerbDark : kKerbLight, faces);
    }
}

void LowWall(ModelParts& p, const Prop& prop) {
    const Vec3 size = prop.size.x > 0 ? prop.size : Vec3{0.2f, 1.f, 4.f};
    p.body.SetTransform(Frame(prop));
    p.body.Box({0, size.y / 2, 0}, size, Color::Hex(0xEDE6D6));
    // The coping rests on the wall's top and adds 8 cm to its height, so the usual 1 m wall ends
    // at 1.08 m. It overhangs by 4 cm on either long side.
    p.body.Box({0, size.y + 0.04f, 0}, {size.x + 0.08f, 0.08f, size.z}, Color::Hex(0xB5AB99));
}

void Motorbike(ModelParts& p, const Prop& prop) {
    const Color paint = kBikePaint[Hash(prop.position) % kBikePaint.size()];
    p.body.SetTransform(Frame(prop));
    for (float z : {-0.62f, 0.62f}) {
        // A cylinder stands along y, so a quarter turn about z lays it along x as a wheel. Its
        // centre is one radius (0.26) above the ground, so the tyre just touches it; starting at
        // -0.05 centres the 0.1 width on the bike.
        p.body.SetTransform(Frame(prop) * Mat4::TRS({0, 0.26f, z}, Quat::Euler(0, 0, 90.f), Vec3::One()));
        p.body.Cylinder({0, -0.05f, 0}, 0.26f, 0.1f, 8, kKerbDark);
    }
    // The wheels left their own turned placement in the builder; without this the frame and seat
    // would be built inside the rear of it, lying on their side.
    p.body.SetTransform(Frame(prop));
    p.body.Box({0, 0.5f, -0.25f}, {0.34f, 0.42f, 0.8f}, paint);
    p.body.Box({0, 0.78f, -0.3f}, {0.3f, 0.1f, 0.7f}, kKerbDark);
    p.body.Box({0, 0.55f, 0.5f}, {0.3f, 0.7f, 0.16f}, paint);
    p.body.Box({0, 1.0f, 0.52f}, {0.6f, 0.05f, 0.05f}, kMetal);
}

// `size.y` is the clear height under the roof, not the total: with the usual 5.5 the roof slab
// fills 5.5 to 6.2 m. The red bands are 4 cm thick and sit with their backs against the slab's two
// long faces.
void FuelCanopy(ModelParts& p, const Prop& prop) {
    const Vec3 size = prop.size.x > 0 ? prop.size : Vec3{26.f, 5.5f, 14.f};
    p.SetTransform(Frame(prop));
    p.body.Box({0, size.y + 0.35f, 0}, {size.x, 0.7f, size.z}, Color::Hex(0xF5F3EE));
    p.body.Box({0, size.y + 0.35f, size.z / 2 + 0.02f}, {size.x, 0.45f, 0.04f}, Color::Hex(0xD8362F));
    p.body.Box({0, size.y + 0.35f, -size.z / 2 - 0.02f}, {size.x, 0.45f, 0.04f}, Color::Hex(0xD8362F));
    // The light panel hangs directly under the slab, its top at size.y, and stays 1 m inside the
    // roof's edge all round.
    p.glow.Box({0, size.y - 0.02f, 0}, {size.x - 2.f, 0.04f, size.z - 2.f}, Color::Hex(0xFFF8E6));
    for (float x : {-size.x * 0.3f, size.x * 0.3f})
        p.body.Box({x, size.y / 2, 0}, {0.5f, size.y, 0.5f}, Color::Hex(0xE8E4DA));
    // The station's price board by the road.
    p.body.Box({size.x / 2 + 1.5f, 2.5f, size.z / 2}, {0.3f, 5.f, 0.3f}, kMetal);
    p.body.Box({size.x / 2 + 1.5f, 4.6f, size.z / 2}, {1.8f, 1.8f, 0.2f}, Color::Hex(0xD8362F));
    p.glow.Box({size.x / 2 + 1.5f, 4.6f, size.z / 2 + 0.11f}, {1.4f, 1.2f, 0.02f}, Color::Hex(0xFFFFFF));
}

void FuelPump(ModelParts& p, const Prop& prop) {
    p.SetTransform(Frame(prop));
    p.body.Box({0, 0.1f, 0}, {1.2f, 0.2f, 0.8f}, Color::Hex(0xC9C4B8));
    p.body.Box({0, 1.0f, 0}, {0.8f, 1.6f, 0.5f}, Color::Hex(0xF3F0E8));
    p.body.Box({0, 1.6f, 0.26f}, {0.6f, 0.3f, 0.02f}, Color::Hex(0xD8362F));
    // The display's back touches the cabinet's front at z = 0.25 and its face stands 2 cm proud,
    // so the two do not share a visible plane.
    p.glow.Box({0, 1.2f, 0.26f}, {0.45f, 0.25f, 0.02f}, Color::Hex(0x9FE0FF));
}

void Tyres(ModelParts& p, const Prop& prop) {
    p.body.SetTransform(Frame(prop));
    for (int i = 0; i < 4; ++i)
        p.body.Cylinder({0, 0.22f * static_cast<float>(i), 0}, 0.33f, 0.2f, 10, kKerbDark);
}

}  // namespace

Vec3 LampLightPosition(const Prop& lamp) {
    return Frame(lamp).MultiplyPoint({0, kLampHeight - 0.5f, kLampArm});
}

// Yes only for poles more than 5 and less than 60 m apart whose yaws differ by at most one degree.
// The answer is the same for (a, b) and (b, a), so a caller walking pairs must take each pair once
// or the wires are doubled.
bool WiredTogether(const Prop& a, const Prop& b) {
    if (a.kind != PropKind::UtilityPole || b.kind != PropKind::UtilityPole) return false;
    if (std::fabs(a.yaw - b.yaw) > 1.f) return false;
    const float d = Vec3::Distance(a.position, b.position);
    return d > 5.f && d < 60.f;
}

// Expects a pair that passed WiredTogether: two poles at one spot would give segments of zero
// length, and the division by `len` below would fail. The yaw of `from` serves both ends, which
// holds because the yaws nearly agree.
void AddPoleWires(ModelParts& p, const Prop& from, const Prop& to) {
    p.body.SetTransform(Mat4::Identity());
    for (float side : {-0.7f, 0.7f}) {
        // Turning z by yaw + 90 gives the pole's sideways axis. The wires lie 0.7 m out on a
        // crossarm that reaches 0.8 m, and at 8.05 m, exactly the arm's top.
        const Vec3 across = Quat::Euler(0, from.yaw + 90.f, 0) * Vec3{0, 0, side};
        const Vec3 a = from.position + across + Vec3{0, kPoleHeight - 0.45f, 0};
        const Vec3 b = to.position + across + Vec3{0, kPoleHeight - 0.45f, 0};
        constexpr int kSegments = 6;
        const float sag = Vec3::Distance(a, b) * 0.03f;
        for (int i = 0; i < kSegments; ++i) {
            auto point = [&](int k) {
                const float t = static_cast<float>(k) / kSegments;
                // A parabola: 4t(1 - t) is 0 at both poles and 1 in the middle. Over a 40 m span
                // the sag is 1.2 m, so the wire drops to 6.85 m at k = 3 and by about 0.67 m at k
                // = 1.
                return Vec3::Lerp(a, b, t) - Vec3{0, sag * 4.f * t * (1 - t), 0};
            };
            const Vec3 s = point(i), e = point(i + 1);
            const Vec3 mid = (s + e) * 0.5f, dir = e - s;
            const float len = dir.Length();
            // Each piece is a thin box along z, turned to point from one curve point to the next
            // and centred between them, so the pieces meet end to end.
            p.body.SetTransform(Mat4::TRS(mid, Quat::LookRotation(dir / len, Vec3::Up()), Vec3::One()));
            p.body.Box({}, {0.03f, 0.03f, len}, kWire);
        }
    }
    p.body.SetTransform(Mat4::Identity());
}

// A kind without a case adds nothing.
void AddPropModel(ModelParts& p, const Prop& prop) {
    switch (prop.kind) {
        case PropKind::PalmTree:
            Palm(p, prop);
            break;
        case PropKind::BanyanTree:
            Banyan(p, prop);
            break;
        case PropKind::StreetLamp:
            Lamp(p, prop);
            break;
        case PropKind::UtilityPole:
            Pole(p, prop);
            break;
        case PropKind::Kerb:
            Kerb(p, prop, false);
            break;
        case PropKind::KerbStripes:
            Kerb(p, prop, true);
            break;
        case PropKind::LowWall:
            LowWall(p, prop);
            break;
        case PropKind::ParkedMotorbike:
            Motorbike(p, prop);
            break;
        case PropKind::FuelCanopy:
            FuelCanopy(p, prop);
            break;
        case PropKind::FuelPump:
            FuelPump(p, prop);
            break;
        case PropKind::TyreStack:
            Tyres(p, prop);
            break;
    }
    // The builders are shared with whatever model comes next, so no prop's placement may stay
    // behind in them.
    p.SetTransform(Mat4::Identity());
}

}  // namespace narik::city
