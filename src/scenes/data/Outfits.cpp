/*
 * Builds the rider's wardrobe out of coloured boxes: an option is a name plus meshes, each
 * modelled in its joint's own space with +z as the front. Small look structs carry colours and
 * switches, the mesh helpers turn them into geometry, and the public functions list the results in
 * wardrobe order. A shirt's torso travels as an unfinished builder, so that each design can add
 * its details before it is built. Nothing is cached: each call to an option function makes new
 * meshes. The shirt and trouser joint lists are written out separately, so a renamed joint has to
 * change in both places.
 */
#include "scenes/data/Outfits.h"

#include "platform/render/MeshBuilder.h"
#include "ui/Palette.h"

namespace narik::scenes {

namespace {

// The figure's measures (a 1.65 m figure): the same boxes the figure is built from, a hair wider
// where cloth lies over skin.
constexpr float kUpperArm = 0.3f;
constexpr float kUpperLeg = 0.42f;
// Only the shoes read this. The shin mesh stops at 0.36 and the shoe covers the rest.
constexpr float kLowerLeg = 0.4f;
constexpr Color kTrim = Color::Hex(0xf5c518);

MeshPtr Built(MeshBuilder& b) { return b.Build(); }

// --- Shirts ---

struct ShirtLook {
    Color body;
    Color sleeve;
    bool shortSleeves = false;
};

// Returns the builder unbuilt so that callers can stack details on it. The trunk is 0.22 deep, so
// its faces lie at z = 0.11 and -0.11. A detail 0.01 thick and centred at 0.112 spans 0.107 to
// 0.117: rooted in the cloth and 7 mm proud of it. Centred at 0.105 or less it would vanish inside
// the trunk.
MeshBuilder Torso(const ShirtLook& look) {
    MeshBuilder b("Baju");
    b.Box({0, 0.27f, 0}, {0.38f, 0.46f, 0.22f}, look.body);
    b.Box({0, 0.53f, 0}, {0.12f, 0.07f, 0.1f}, kDriverSkin);  // neck
    return b;
}

// Hangs down from the shoulder at y = 0, and both branches fill the whole 0.3 of the upper arm: a
// short sleeve is cloth to -0.14 and skin from there to -0.30.
MeshPtr Sleeve(const ShirtLook& look) {
    MeshBuilder b("Lengan");
    if (look.shortSleeves) {
        b.Box({0, -0.07f, 0}, {0.105f, 0.14f, 0.115f}, look.sleeve);
        b.Box({0, -0.22f, 0}, {0.09f, 0.16f, 0.1f}, kDriverSkin);
    } else {
        b.Box({0, -kUpperArm / 2, 0}, {0.1f, kUpperArm, 0.11f}, look.sleeve);
    }
    return b.Build();
}

// One sleeve mesh serves both arms, which works because it is symmetric about x = 0. The look is
// read for the sleeves only, as its body colour is already in the torso builder, so both arguments
// must come from the same look.
OutfitOption Shirt(std::string name, const ShirtLook& look, MeshBuilder torso) {
    MeshPtr sleeve = Sleeve(look);
    return {std::move(name), {{"Spine", Built(torso)}, {"LeftUpperArm", sleeve}, {"RightUpperArm", sleeve}}};
}

// The zip lies 1 mm further out than the chest stripe, with fronts at 0.118 and 0.117, so it stays
// unbroken where they cross and no two faces share a plane.
OutfitOption Jacket(std::string name, Color body, Color collar) {
    const ShirtLook look{body, body};
    MeshBuilder t = Torso(look);
    t.Box({0, 0.2f, 0.112f}, {0.39f, 0.04f, 0.01f}, kTrim);    // the stripe across the chest
    t.Box({0, 0.49f, 0.02f}, {0.2f, 0.05f, 0.2f}, collar);     // a stand-up collar
    t.Box({0, 0.27f, 0.113f}, {0.015f, 0.4f, 0.01f}, collar);  // the zip
    return Shirt(std::move(name), look, std::move(t));
}

OutfitOption Batik() {
    const ShirtLook look{Color::Hex(0x8a3b12), Color::Hex(0x8a3b12), true};
    MeshBuilder t = Torso(look);
    // The motif: rows of small cream and gold diamonds front and back.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            // Odd rows shift by half a column to stagger the motif. Row 1, column 1 gives x =
            // -0.135 + 0.09 + 0.045 = 0 and y = 0.1 + 0.1 = 0.2, and the even sum 1 + 1 picks the
            // gold.
            const float x = -0.135f + 0.09f * static_cast<float>(col) + (row % 2 ? 0.045f : 0.f);
            const float y = 0.1f + 0.1f * static_cast<float>(row);
            const Color c = (row + col) % 2 ? Color::Hex(0xf0d9a8) : Color::Hex(0xd9a441);
            t.Box({x, y, 0.112f}, {0.04f, 0.04f, 0.01f}, c);
            t.Box({x, y, -0.112f}, {0.04f, 0.04f, 0.01f}, c);
        }
    t.Box({0, 0.47f, 0.1f}, {0.16f, 0.04f, 0.03f}, Color::Hex(0x5e2208));  // the collar
    return Shirt("Kemeja Batik", look, std::move(t));
}

OutfitOption RedTee() {
    const ShirtLook look{Color::Hex(0xd8362f), Color::Hex(0xd8362f), true};
    MeshBuilder t = Torso(look);
    t.Box({0, 0.3f, 0.112f}, {0.16f, 0.1f, 0.01f}, Color::White());  // a print on the chest
    return Shirt("Kaos Merah", look, std::move(t));
}

OutfitOption Flannel() {
    const ShirtLook look{Color::Hex(0x2f5fa8), Color::Hex(0x2f5fa8)};
    MeshBuilder t = Torso(look);
    const Color stripe = Color::Hex(0x1b2f57);
    for (float x : {-0.12f, 0.f, 0.12f}) {
        t.Box({x, 0.27f, 0.112f}, {0.03f, 0.46f, 0.01f}, stripe);
        t.Box({x, 0.27f, -0.112f}, {0.03f, 0.46f, 0.01f}, stripe);
    }
    // The cross stripes sit at 0.113 against 0.112 for the upright ones, front and back, so their
    // faces don't coincide and flicker at the crossings.
    for (float y : {0.12f, 0.27f, 0.42f}) {
        t.Box({0, y, 0.113f}, {0.38f, 0.03f, 0.01f}, stripe);
        t.Box({0, y, -0.113f}, {0.38f, 0.03f, 0.01f}, stripe);
    }
    return Shirt("Kemeja Kotak-kotak", look, std::move(t));
}

OutfitOption Hoodie() {
    const Color grey = Color::Hex(0x8a9197);
    const ShirtLook look{grey, grey};
    MeshBuilder t = Torso(look);
    // Runs from z = -0.15 to -0.05, so it stands 4 cm off the back at -0.11 and is rooted inside
    // the trunk.
    t.Box({0, 0.47f, -0.1f}, {0.3f, 0.14f, 0.1f}, Color::Hex(0x767d83));     // the hood, down
    t.Box({0, 0.12f, 0.113f}, {0.24f, 0.1f, 0.02f}, Color::Hex(0x767d83));   // the front pocket
    t.Box({-0.04f, 0.38f, 0.113f}, {0.012f, 0.12f, 0.01f}, Color::White());  // drawstrings
    t.Box({0.04f, 0.38f, 0.113f}, {0.012f, 0.12f, 0.01f}, Color::White());
    return Shirt("Hoodie Abu-abu", look, std::move(t));
}

// --- Trousers ---

struct TrouserLook {
    // The options set these fields with designated initialisers, which C++ accepts only in
    // declaration order, so moving a field breaks them.
    Color cloth;
    Color shin;         // the lower leg: the cloth, or skin below shorts
    float width = 1.f;  // a sarong hangs wider
    Color accent = Color::Hex(0x000000);
    bool pockets = false;  // cargo pockets on the thighs
    bool seams = false;    // light seams down the front
    bool checks = false;   // a sarong's checks
};

// Three meshes dress five joints, the thigh and the shin each being shared by left and right. The
// width scales x and z but not lengths, and the pockets and seams ignore it.
OutfitOption Trousers(std::string name, const TrouserLook& look) {
    const float w = look.width;
    MeshBuilder hips("Pinggul");
    hips.Box({0, 0.02f, 0}, Vec3{0.34f * w, 0.16f, 0.2f * w}, look.cloth);
    hips.Box({0, 0.09f, 0}, {0.35f * w, 0.03f, 0.21f * w}, look.checks ? look.accent : Color::Hex(0x3a2a1e));
    MeshBuilder thigh("Paha");
    thigh.Box({0, -kUpperLeg / 2, 0}, Vec3{0.15f * w, kUpperLeg, 0.16f * w}, look.cloth);
    if (look.pockets) {
        thigh.Box({0.08f, -0.22f, 0}, {0.02f, 0.12f, 0.1f}, look.accent);
        thigh.Box({-0.08f, -0.22f, 0}, {0.02f, 0.12f, 0.1f}, look.accent);
    }
    // Placed for width 1, where the thigh's front is at 0.08 and the seam reaches 0.086. At 1.12
    // the front would be at 0.0896 and bury it, so seams belong on unscaled trousers.
    if (look.seams) thigh.Box({0, -kUpperLeg / 2, 0.081f}, {0.012f, kUpperLeg, 0.01f}, look.accent);
    // Each band is a slab slightly larger than the leg, 0.155 against 0.15 across, so a single box
    // shows as a ring on all four sides.
    if (look.checks)
        for (float y : {-0.1f, -0.25f, -0.38f})
            thigh.Box({0, y, 0}, Vec3{0.155f * w, 0.025f, 0.165f * w}, look.accent);
    MeshBuilder shin("Betis");
    // Ends at -0.36. An ordinary shoe starts at -0.41 and is 0.085 high, so its top at -0.325
    // overlaps the cuff and leaves no gap.
    shin.Box({0, -0.18f, 0}, Vec3{0.13f * w, 0.36f, 0.14f * w}, look.shin);
    if (look.seams) shin.Box({0, -0.18f, 0.071f}, {0.012f, 0.36f, 0.01f}, look.accent);
    if (look.checks)
        for (float y : {-0.08f, -0.22f})
            shin.Box({0, y, 0}, Vec3{0.135f * w, 0.025f, 0.145f * w}, look.accent);
    MeshPtr thighs = thigh.Build();
    MeshPtr shins = shin.Build();
    return {std::move(name),
            {{"Hips", hips.Build()},
             {"LeftUpperLeg", thighs},
             {"RightUpperLeg", thighs},
             {"LeftLowerLeg", shins},
             {"RightLowerLeg", shins}}};
}

// --- Shoes: on the lower leg, whose foot is kLowerLeg below the knee, and a foot of its own ---

struct ShoeLook {
    Color upper, sole, lace;
    // The boots raise this to 0.2, which lifts the top of the upper from -0.325 to -0.21 on the
    // lower leg.
    float height = 0.085f;
};
// A shoe whose sole is at `bottom`.
using ShoeShape = MeshPtr (*)(float bottom, const ShoeLook& look);

// The sole is centred on `bottom`, so at 0.025 thick it reaches 0.0125 below it. The toe points to
// +z, the upper running from -0.095 to 0.175.
MeshPtr ShoeMesh(float bottom, const ShoeLook& look) {
    MeshBuilder b("Sepatu");
    b.Box({0, bottom + look.height / 2, 0.04f}, {0.14f, look.height, 0.27f}, look.upper);
    b.Box({0, bottom, 0.045f}, {0.145f, 0.025f, 0.28f}, look.sole);
    b.Box({0, bottom + 0.085f, 0.12f}, {0.08f, 0.012f, 0.08f}, look.lace);
    return b.Build();
}

// Has the ShoeShape signature so that Shoe can call it, but reads only the sole and lace colours:
// the foot is always skin and the height has no effect.
MeshPtr SandalMesh(float bottom, const ShoeLook& look) {
    MeshBuilder b("Sepatu");
    b.Box({0, bottom + 0.025f, 0.04f}, {0.11f, 0.05f, 0.22f}, kDriverSkin);  // the bare foot
    b.Box({0, bottom, 0.045f}, {0.13f, 0.022f, 0.26f}, look.sole);
    b.Box({0, bottom + 0.04f, 0.1f}, {0.115f, 0.015f, 0.025f}, look.lace);  // the thong
    return b.Build();
}

// Makes the shape twice because the offset is baked into the mesh: at -0.41 it hangs from the
// knee, at 0 it sits on the foot's own origin.
OutfitOption Shoe(std::string name, const ShoeLook& look, ShoeShape shape = ShoeMesh) {
    return {std::move(name), {{"Sepatu", shape(-kLowerLeg - 0.01f, look)}, {"KakiIK", shape(0.f, look)}}};
}

// --- Helmets: on the head joint, over the hair ---

OutfitOption Helmet(std::string name, Color shell, Color stripe, Color visor, bool fullFace) {
    // Both shapes top out at y = 0.35, which is 0.17 + 0.18 for the full face and 0.27 + 0.08 for
    // the open one, so the one crown stripe fits either. A shape with another top would bury the
    // stripe or leave it floating.
    MeshBuilder b("Helm");
    if (fullFace) {
        b.Box({0, 0.17f, -0.005f}, {0.33f, 0.36f, 0.34f}, shell);
        b.Box({0, 0.19f, 0.166f}, {0.26f, 0.11f, 0.012f}, visor);
        b.Box({0, 0.06f, 0.16f}, {0.2f, 0.05f, 0.03f}, stripe);  // the chin bar's vent
    } else {
        b.Box({0, 0.27f, -0.01f}, {0.32f, 0.16f, 0.33f}, shell);
        b.Box({0, 0.2f, -0.02f}, {0.33f, 0.12f, 0.31f}, shell);
        b.Box({0, 0.2f, 0.148f}, {0.27f, 0.06f, 0.02f}, visor);  // the peak over the eyes
        b.Box({-0.13f, 0.06f, 0.02f}, {0.015f, 0.16f, 0.02f}, Color::Hex(0x2a2a2a));  // the strap
        b.Box({0.13f, 0.06f, 0.02f}, {0.015f, 0.16f, 0.02f}, Color::Hex(0x2a2a2a));
    }
    b.Box({0, 0.355f, -0.01f}, {0.05f, 0.012f, 0.3f}, stripe);  // the crown stripe
    return {std::move(name), {{"Head", b.Build()}}};
}

}  // namespace

std::vector<OutfitOption> HelmetOptions() {
    return {
        Helmet("Helm Ojol", ui::kApp, kTrim, Color::Hex(0x13605a), false),
        Helmet("Helm Full Face Hitam", Color::Hex(0x1e2126), Color::Hex(0xd8362f), Color::Hex(0x5a7d9a),
               true),
        Helmet("Helm Retro Krem", Color::Hex(0xe9dcc0), Color::Hex(0x8c5a3c), Color::Hex(0x8c5a3c), false),
        Helmet("Helm Sport Merah", Color::Hex(0xd8362f), Color::White(), Color::Hex(0x26303a), true),
        Helmet("Helm Biru Langit", Color::Hex(0x6fb7e8), Color::White(), Color::Hex(0x2f5fa8), false)};
}

std::vector<OutfitOption> ShirtOptions() {
    std::vector<OutfitOption> out;
    out.push_back(Jacket("Jaket Ojol", ui::kApp, ui::kAppDark));
    out.push_back(Jacket("Jaket Ojol Malam", ui::kAppDark, Color::Hex(0x0b3d39)));
    out.push_back(Batik());
    out.push_back(RedTee());
    out.push_back(Flannel());
    out.push_back(Hoodie());
    return out;
}

std::vector<OutfitOption> TrouserOptions() {
    std::vector<OutfitOption> out;
    const Color dark = Color::Hex(0x2b2f3a);
    out.push_back(Trousers("Celana Panjang Hitam", {.cloth = dark, .shin = dark}));
    const Color denim = Color::Hex(0x3b5b8c);
    out.push_back(Trousers("Celana Jins",
                           {.cloth = denim, .shin = denim, .accent = Color::Hex(0x9fb6d6), .seams = true}));
    const Color khaki = Color::Hex(0xc2ad80);
    out.push_back(Trousers("Celana Kargo",
                           {.cloth = khaki, .shin = khaki, .accent = Color::Hex(0x8f7c52), .pockets = true}));
    // Shorts come from colour alone: the cloth thigh still reaches the knee and the shin mesh is
    // painted as skin.
    out.push_back(Trousers("Celana Pendek", {.cloth = Color::Hex(0x5b7a3a), .shin = kDriverSkin}));
    const Color maroon = Color::Hex(0x7a1f2b);
    // Still two separate legs: the width makes each thigh 0.168 across instead of 0.15, and the
    // checks ring both.
    out.push_back(Trousers(
        "Sarung Kotak-kotak",
        {.cloth = maroon, .shin = maroon, .width = 1.12f, .accent = Color::Hex(0xe0b84a), .checks = true}));
    return out;
}

std::vector<OutfitOption> ShoeOptions() {
    std::vector<OutfitOption> out;
    out.push_back(Shoe("Sepatu Hitam", {Color::Hex(0x1d1d1f), Color::Hex(0x3a3a3a), Color::Hex(0x1d1d1f)}));
    out.push_back(Shoe("Sepatu Kets Putih", {Color::Hex(0xf4f4f0), Color::Hex(0xb9bcc0), ui::kApp}));
    out.push_back(
        Shoe("Sandal Jepit", {kDriverSkin, Color::Hex(0x2f80ed), Color::Hex(0xf2f2f2)}, SandalMesh));
    out.push_back(
        Shoe("Sepatu Bot Coklat", {Color::Hex(0x6b4226), Color::Hex(0x2e1d12), Color::Hex(0x4a2c18), 0.2f}));
    out.push_back(Shoe("Sepatu Lari Merah", {Color::Hex(0xd8362f), Color::White(), Color::White()}));
    return out;
}

std::vector<std::string> ShirtJoints() { return {"Spine", "LeftUpperArm", "RightUpperArm"}; }

std::vector<std::string> TrouserJoints() {
    return {"Hips", "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg"};
}

std::vector<std::string> ShoeJoints() { return {"LeftLowerLeg", "RightLowerLeg"}; }

}  // namespace narik::scenes
