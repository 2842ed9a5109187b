/*
 * Builds procedural scenes for trying the renderer: a short street by day, at night or in rain,
 * and a large city grid that puts it under load. The helpers write coloured shapes into
 * MeshBuilders; the scene builders turn these into objects sharing one SceneMaterials set, gather
 * the static ones under a city object and batch it once complete. Figures, lamps and cameras stay
 * outside that object. In the street scene a second camera renders a map into a texture, MapFollow
 * keeps it above the walker, and MapPreview draws the texture over the screen.
 */
#include "scenes/dev/RenderTestScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/GameLayers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/DisplaySettings.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/FreeLookCamera.h"
#include "platform/render/HumanoidBuilder.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RainEffect.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/render/StaticBatching.h"

namespace narik {

namespace {

// Steers the sun and sky in SetUpSky, the glow in MakeMaterials, and the street lamps and rain in
// BuildStreetScene.
enum class Mood { Day, Night, Rain };

namespace palette {
constexpr Color kAsphalt = Color::Hex(0x3b3d42);
constexpr Color kMarking = Color::Hex(0xe8e6df);
constexpr Color kPavement = Color::Hex(0xbdb5a6);
constexpr Color kKerbLight = Color::Hex(0xe4e0d6);
constexpr Color kKerbDark = Color::Hex(0x26262a);
constexpr Color kGrass = Color::Hex(0x86b153);
constexpr Color kRoof = Color::Hex(0xc4643a);
constexpr Color kShutter = Color::Hex(0x9ba1a7);
constexpr Color kWindow = Color::Hex(0x34495a);
constexpr Color kFrame = Color::Hex(0xf3efe6);
// The three arrays are indexed with literal moduli in AddShophouse, 6 for walls and 4 for awnings
// and signs, so a change in length must be made there too.
constexpr Color kWalls[] = {Color::Hex(0xf1e3c2), Color::Hex(0x9fd8c0), Color::Hex(0xf2a48a),
                            Color::Hex(0x8ec5e8), Color::Hex(0xf5d16b), Color::Hex(0xe9c6d8)};
constexpr Color kAwnings[] = {Color::Hex(0xd9483b), Color::Hex(0x2f6fb3), Color::Hex(0x3c9a5f),
                              Color::Hex(0xe58a2e)};
constexpr Color kSigns[] = {Color::Hex(0xd6302b), Color::Hex(0x1c5fae), Color::Hex(0xf2c230),
                            Color::Hex(0x2e9b59)};
}  // namespace palette

// One set is made per scene and shared by its objects. Tints are mostly white because the colours
// come from the mesh vertices.
struct SceneMaterials {
    MaterialPtr city;     // vertex-coloured walls, streets, props
    MaterialPtr windows;  // glass that lights up at night
    MaterialPtr lamp;     // lamp heads
    MaterialPtr character;
};

// A shophouse (ruko) with its front toward local +Z: shutters below, windows above, an awning and a
// signboard. Windows go into the second sub-mesh.
void AddShophouse(MeshBuilder& body, MeshBuilder& glass, const Mat4& place, float width, float depth,
                  int floors, int variant) {
    const float storey = 3.2f, h = storey * static_cast<float>(floors);
    // The variant must not be negative, as it indexes the palettes. Variant 7 gives wall 1, awning
    // 3, sign (7 / 2) % 4 = 3 and, since 7 % 3 is 1, a pitched roof.
    const Color wall = palette::kWalls[variant % 6];
    body.SetTransform(place);
    // Both builders need the same transform, or the glass would part from its frames.
    glass.SetTransform(place);
    body.Box({0, h * 0.5f, 0}, {width, h, depth}, wall);
    // Flat roof with a parapet, or a tiled pitched roof.
    if (variant % 3 == 0) {
        // The parapet stands on the front edge alone: its centre at h + 0.45 and height of 0.9 put
        // its foot at the roof line.
        body.Box({0, h + 0.45f, depth * 0.5f - 0.15f}, {width, 0.9f, 0.3f}, wall);
        body.Box({0, h + 0.05f, 0}, {width, 0.1f, depth}, Color::Hex(0x9c968c));
    } else {
        const float ridge = 1.8f;
        // Corners are named front or back, left (-X) or right, with t for the ridge. The front
        // eave overhangs by 0.4 and the back by 0.2, so the ridge at z = 0.1 lies midway and both
        // slopes are equal.
        Vec3 fl{-width * 0.5f - 0.2f, h, depth * 0.5f + 0.4f},
            fr{width * 0.5f + 0.2f, h, depth * 0.5f + 0.4f};
        Vec3 bl{-width * 0.5f - 0.2f, h, -depth * 0.5f - 0.2f},
            br{width * 0.5f + 0.2f, h, -depth * 0.5f - 0.2f};
        Vec3 tl{-width * 0.5f - 0.2f, h + ridge, 0.1f}, tr{width * 0.5f + 0.2f, h + ridge, 0.1f};
        // Neighbouring faces run their shared edge in opposite directions, which keeps the two
        // slopes and two gables facing the same way, outward. Reordering the corners of one would
        // turn it inside out.
        body.Quad(fl, tl, tr, fr, palette::kRoof);
        // Scaling the colour scales its alpha as well; the added 0.15 brings 0.85 back to 1. The
        // shutter ribs do the same with 0.8 and 0.2.
        body.Quad(br, tr, tl, bl, palette::kRoof * 0.85f + Color{0, 0, 0, 0.15f});
        body.Triangle(bl, tl, fl, wall);
        body.Triangle(fr, tr, br, wall);
    }
    const float front = depth * 0.5f;
    // Ground floor: roller shutter with its ribs.
    body.Box({0, 1.35f, front + 0.03f}, {width * 0.8f, 2.7f, 0.06f}, palette::kShutter);
    // Eight ribs from y = 0.25 to 2.49, below the shutter's top at 2.7 and standing slightly proud
    // of it.
    for (int r = 0; r < 8; ++r)
        body.Box({0, 0.25f + 0.32f * static_cast<float>(r), front + 0.07f}, {width * 0.8f, 0.04f, 0.03f},
                 palette::kShutter * 0.8f + Color{0, 0, 0, 0.2f});
    // Awning and signboard.
    body.SetTransform(place * Mat4::TRS({0, 3.0f, front + 0.7f}, Quat::Euler(18.f, 0, 0), Vec3::One()));
    // Centred on the origin because the tilted transform above already carries the awning's place
    // on the front.
    body.Box({}, {width, 0.08f, 1.5f}, palette::kAwnings[variant % 4]);
    // SetTransform replaces the earlier transform and does not stack, so the house's own has to be
    // put back before the signboard.
    body.SetTransform(place);
    // Halving first separates the sign from the awning: variants 2 and 3 share sign 1 but have
    // awnings 2 and 3.
    body.Box({0, 3.55f, front + 0.1f}, {width * 0.9f, 0.7f, 0.12f}, palette::kSigns[(variant / 2) % 4]);
    body.Box({0, 3.55f, front + 0.17f}, {width * 0.6f, 0.18f, 0.02f}, palette::kFrame);
    // Windows on the upper floors.
    for (int f = 1; f < floors; ++f) {
        const int count = width > 6.f ? 3 : 2;
        for (int i = 0; i < count; ++i) {
            // Spreads the windows evenly about the middle: a 7.6 m front gets three, at about
            // -2.53, 0 and 2.53.
            float x = (static_cast<float>(i) - (count - 1) * 0.5f) * (width / static_cast<float>(count));
            // On the first upper floor the centre is at 3.2 + 1.5 = 4.7, so the 1.6 m frame starts
            // at 3.9, exactly where the signboard ends.
            float y = storey * static_cast<float>(f) + 1.5f;
            body.Box({x, y, front + 0.03f}, {1.3f, 1.6f, 0.06f}, palette::kFrame);
            glass.Box({x, y, front + 0.07f}, {1.1f, 1.4f, 0.04f}, palette::kWindow);
        }
    }
    // Leaves both builders in plain coordinates, so shapes a caller adds next are not moved to
    // this house.
    body.SetTransform(Mat4::Identity());
    glass.SetTransform(Mat4::Identity());
}

void AddPalm(MeshBuilder& b, Vec3 at, float height) {
    b.SetTransform(Mat4::Translation(at));
    b.Cylinder({}, 0.22f, height, 6, Color::Hex(0x8b6b4a), 0.14f);
    for (int i = 0; i < 7; ++i) {
        float yaw = static_cast<float>(i) * 360.f / 7.f;
        // The pitch of 25 degrees tips the leaf's outer end down and the yaw then turns it round
        // the trunk, fanning seven leaves about 51 degrees apart.
        b.SetTransform(Mat4::Translation(at) *
                       Mat4::TRS({0, height, 0}, Quat::Euler(25.f, yaw, 0), Vec3::One()));
        // Offset by half its length of 2.8, so the leaf starts at the trunk and does not cross it.
        b.Box({0, 0, 1.4f}, {0.7f, 0.06f, 2.8f}, i % 2 ? Color::Hex(0x3f9b45) : Color::Hex(0x4fae50));
    }
    b.SetTransform(Mat4::Identity());
}

void AddTree(MeshBuilder& b, Vec3 at, float size) {
    b.SetTransform(Mat4::Translation(at));
    b.Cylinder({}, 0.3f * size, 2.2f * size, 6, Color::Hex(0x7a5a3c));
    // At size 1 the crown reaches from 1.2 to 5.2, so the trunk's end at 2.2 is buried in it.
    b.Sphere({0, 3.2f * size, 0}, 2.0f * size, 4, 7, Color::Hex(0x3e8a3a));
    b.Sphere({0.9f * size, 2.6f * size, 0.4f * size}, 1.3f * size, 3, 6, Color::Hex(0x4a9a40));
    b.SetTransform(Mat4::Identity());
}

// A street running along Z: asphalt, dashed centre line, kerbs and pavements on both sides.
void AddStreet(MeshBuilder& b, float x, float zFrom, float zTo, float roadWidth, float walkWidth) {
    const float length = zTo - zFrom, cz = (zFrom + zTo) * 0.5f;
    // Centred half its thickness down, so the road surface is y = 0, the level the other heights
    // here are measured from.
    b.Box({x, -0.05f, cz}, {roadWidth, 0.1f, length}, palette::kAsphalt);
    for (float z = zFrom + 2.f; z < zTo - 2.f; z += 6.f)
        b.Box({x, 0.005f, z + 1.5f}, {0.15f, 0.01f, 3.f}, palette::kMarking);
    // For an 8 m road at x = 0 the right edge is 4: the kerb covers 4.0 to 4.2 and the pavement
    // 4.1 to 7.1, tucked under the kerb's back half. For negative odd z the remainder is -1, which
    // still counts as dark, so the kerb pattern runs on through zero.
    for (int side = -1; side <= 1; side += 2) {
        float edge = x + side * roadWidth * 0.5f;
        b.Box({edge + side * (walkWidth * 0.5f + 0.1f), 0.075f, cz}, {walkWidth, 0.15f, length},
              palette::kPavement);
        // Kerb stones in alternating black and white.
        for (float z = zFrom; z < zTo - 0.01f; z += 1.f)
            b.Box({edge + side * 0.1f, 0.09f, z + 0.5f}, {0.2f, 0.18f, 1.f},
                  static_cast<int>(std::floor(z)) % 2 ? palette::kKerbDark : palette::kKerbLight);
        b.Box({edge + side * 0.1f, 0.001f, cz}, {0.1f, 0.01f, length}, palette::kMarking);
    }
}

GameObject& AddLamp(Engine& engine, const SceneMaterials& m, Vec3 at, int side, bool on) {
    GameObject& lamp = engine.CreateObject("StreetLamp");
    lamp.transform().SetPosition(at);
    // The arm is modelled toward local -X, which reaches over the road from the +X pavement; the
    // other side needs the half turn.
    lamp.transform().SetRotation(Quat::Euler(0, side > 0 ? 0.f : 180.f, 0));
    MeshBuilder pole("LampPole");
    pole.Cylinder({}, 0.09f, 6.f, 6, Color::Hex(0x4a4f55));
    pole.Box({-0.8f, 6.0f, 0}, {1.7f, 0.1f, 0.1f}, Color::Hex(0x4a4f55));
    lamp.AddComponent<MeshRenderer>(pole.Build(), m.city);
    GameObject& head = engine.CreateObject("LampHead", &lamp.transform());
    head.transform().SetLocalPosition({-1.6f, 5.95f, 0});
    head.AddComponent<MeshRenderer>(
        MeshBuilder("LampHead").Box({}, {0.6f, 0.15f, 0.3f}, Color::White()).Build(), m.lamp);
    GameObject& light = engine.CreateObject("LampLight", &head.transform());
    light.transform().SetLocalPosition({0, -0.3f, 0});
    auto& l = light.AddComponent<Light>(LightType::Point, Color{1.f, 0.68f, 0.32f}, 1.6f);
    l.range = 16.f;
    // The light component is created by day as well and merely disabled, so lamps have the same
    // structure in every mood.
    l.SetEnabled(on);
    return lamp;
}

// Walks back and forth along a pavement (root motion drives it; this only turns it round).
class PacingWalker : public Component {
  public:
    float minZ = -20.f, maxZ = 30.f;
    void Update() override {
        float z = transform().position().z;
        float heading = transform().eulerAngles().y;
        // DeltaAngle handles the wrap, so a heading of 350 counts as 10 degrees off forward.
        bool forward = std::fabs(math::DeltaAngle(heading, 0.f)) < 90.f;
        // Testing the heading along with the limit prevents a turn on every frame: once turned at
        // z > 30 the walker is no longer going forward, though still past the limit.
        if (forward && z > maxZ) transform().SetRotation(Quat::Euler(0, 180.f, 0));
        if (!forward && z < minZ) transform().SetRotation(Quat::Euler(0, 0, 0));
    }
};

// Keeps the map camera and the player's map icon over a target, as the route component will.
class MapFollow : public Component {
  public:
    Transform* target = nullptr;
    Transform* icon = nullptr;
    // Runs late so that it uses the position the target reached this frame; otherwise the map
    // would trail by a frame.
    void LateUpdate() override {
        if (!target) return;
        Vec3 p = target->position();
        // Only the position is written, so the camera keeps its downward rotation. Heights are
        // layered: camera at 60, icon at 30, route line at 20, which draws the icon over the
        // route.
        transform().SetPosition({p.x, 60.f, p.z});
        if (icon) icon->SetPosition({p.x, 30.f, p.z});
    }
};

// Shows the map camera's texture in the top-right corner, as the minimap widget will.
class MapPreview : public Component {
  public:
    // Must be the same texture the map camera renders into; while it is unset nothing is drawn.
    RenderTexturePtr texture;
    void LateUpdate() override {
        auto* list = engine().service<DrawList2D>();
        auto* screen = engine().service<Screen>();
        if (!list || !screen || !texture) return;
        // A quarter of the screen's width with the texture's own proportions: 1920 pixels and a
        // 512 by 288 texture give 480 by 270, placed at x = 1424.
        const float w = static_cast<float>(screen->width) * 0.25f,
                    h = w * static_cast<float>(texture->height()) / static_cast<float>(texture->width());
        const float x = static_cast<float>(screen->width) - w - 16.f, y = 16.f;
        auto quad = [&](float qx, float qy, float qw, float qh, Color c, TextureHandle t) {
            // Both offsets are taken before anything is appended, as other drawing may already be
            // in the list. With an empty list the second quad gets base 4 and first 6.
            auto base = static_cast<std::uint32_t>(list->vertices.size());
            auto first = static_cast<std::uint32_t>(list->indices.size());
            list->vertices.push_back({{qx, qy}, {0, 0}, c});
            list->vertices.push_back({{qx + qw, qy}, {1, 0}, c});
            list->vertices.push_back({{qx + qw, qy + qh}, {1, 1}, c});
            list->vertices.push_back({{qx, qy + qh}, {0, 1}, c});
            list->indices.insert(list->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            list->commands.push_back({t, false, {}, first, 6});
        };
        // The pale border, 4 pixels wider on each side, goes in first so that the map covers its
        // middle. Its empty handle means no texture.
        quad(x - 4, y - 4, w + 8, h + 8, Color{1, 1, 1, 0.9f}, {});
        quad(x, y, w, h, Color::White(), texture->texture());
    }
};

void SetUpSky(Engine& engine, Mood mood, GameObject& sunObject) {
    auto* settings = engine.service<RenderSettings>();
    // Without render settings this returns before the light is added, so the scene has no sun
    // either.
    if (!settings) return;
    auto sky = Material::Create("Sky", Color::White(), ShaderKind::Sky);
    auto& sun = sunObject.AddComponent<Light>(LightType::Directional);
    switch (mood) {
        case Mood::Day:
            sunObject.transform().SetRotation(Quat::Euler(45.f, 55.f, 0));
            sun.color = Color{1.f, 0.95f, 0.85f};
            sun.intensity = 1.05f;
            sky->SetColor("_Tint", {0.5f, 0.5f, 0.5f, 1});
            settings->ambientIntensity = 0.95f;
            break;
        // Night keeps the directional light but turns it blue and cuts it to 0.25, so shapes
        // between the lamps can still be made out.
        case Mood::Night:
            sunObject.transform().SetRotation(Quat::Euler(35.f, 120.f, 0));
            sun.color = Color{0.45f, 0.55f, 0.85f};
            sun.intensity = 0.25f;
            sky->SetColor("_Tint", {0.09f, 0.11f, 0.22f, 1});
            settings->ambientIntensity = 0.6f;
            break;
        case Mood::Rain:
            sunObject.transform().SetRotation(Quat::Euler(55.f, 55.f, 0));
            sun.color = Color{0.9f, 0.92f, 0.95f};
            sun.intensity = 0.9f;
            sky->SetColor("_Tint", {0.42f, 0.43f, 0.45f, 1});
            settings->ambientIntensity = 0.9f;
            break;
    }
    settings->skybox = sky;
    settings->sun = sun.RefAs<Light>();
    // The distances are the same in every mood. In the city scene the fog ends at 450, well inside
    // the camera's 800 m far plane, so buildings fade out before they are clipped.
    settings->fog = true;
    settings->fogStartDistance = 80.f;
    settings->fogEndDistance = 450.f;
}

SceneMaterials MakeMaterials(Mood mood) {
    SceneMaterials m;
    m.city = Material::Create("City", Color::White());
    m.windows = Material::Create("Windows", Color::White());
    m.windows->glossiness = 0.8f;
    // The glow colour is set in every mood but has no effect until the _EMISSION keyword is
    // enabled, which happens for night alone.
    m.windows->SetColor("_EmissionColor", Color{0.95f, 0.75f, 0.4f});
    m.lamp = Material::Create("LampGlass", Color::Hex(0xfff2d0), ShaderKind::Lit);
    m.lamp->SetColor("_EmissionColor", Color{1.f, 0.72f, 0.35f});
    if (mood == Mood::Night) {
        m.windows->EnableKeyword("_EMISSION");
        m.lamp->EnableKeyword("_EMISSION");
    }
    m.character = Material::Create("Character", Color::White());
    return m;
}

void BuildStreetScene(Engine& engine, Mood mood) {
    SceneMaterials m = MakeMaterials(mood);
    GameObject& sunObject = engine.CreateObject("Sun");
    SetUpSky(engine, mood, sunObject);

    GameObject& city = engine.CreateObject("City");
    // Ground, streets and a crossing.
    MeshBuilder ground("Ground");
    // Kept below the underside of the roads at -0.1, so grass and asphalt never share a plane.
    ground.Plane({0, -0.12f, 0}, {400.f, 400.f}, 8, 8, palette::kGrass);
    AddStreet(ground, 0.f, -80.f, 80.f, 8.f, 3.f);
    // The cross street's surface ends up at 0.005, just above the main road's, which avoids
    // flicker where the two overlap.
    ground.Box({0, -0.045f, 20.f}, {60.f, 0.1f, 8.f}, palette::kAsphalt);
    // Seven stripes from x = -3.3 to 3.3 fit inside the 8 m road. They cover z = 12 to 15, just
    // short of the cross street that begins at 16.
    for (int i = 0; i < 7; ++i)
        ground.Box({-3.3f + static_cast<float>(i) * 1.1f, 0.01f, 13.5f}, {0.6f, 0.01f, 3.f},
                   palette::kMarking);
    GameObject& groundObject = engine.CreateObject("Street", &city.transform());
    groundObject.layer = layers::kJalanan;
    groundObject.AddComponent<MeshRenderer>(ground.Build(), m.city).castShadows = false;

    // Shophouses on both sides, fronts to the street.
    int variant = 0;
    // The variant counter is not reset between sides, so the second row continues the sequence of
    // the first.
    for (int side = -1; side <= 1; side += 2) {
        float z = -70.f;
        while (z < 70.f) {
            // Widths repeat as 5, 8, 7, 6 for variants 0 to 3.
            float width = 5.f + static_cast<float>((variant * 7) % 4);
            if (z + width > 16.f && z < 24.f) {  // leave the crossing open
                // Jumping exactly to 24 makes the test above false on the next pass, so the loop
                // moves on; the same variant is then used beyond the crossing.
                z = 24.f;
                continue;
            }
            int floors = 2 + (variant % 3 == 1 ? 1 : 0);
            MeshBuilder body("Ruko"), glass("RukoGlass");
            // With a depth of 12 the fronts stand at 7.5 m from the middle, just behind the
            // pavement's edge at 7.1, and the yaw turns local +Z toward the street.
            Mat4 place = Mat4::TRS({side * 13.5f, 0, z + width * 0.5f},
                                   Quat::Euler(0, side > 0 ? -90.f : 90.f, 0), Vec3::One());
            AddShophouse(body, glass, place, width - 0.2f, 12.f, floors, variant);
            MeshPtr mesh = body.NextSubMesh().Build();
            MeshBuilder combined("Ruko");
            combined.Append(*mesh, Mat4::Identity());
            // Walls become the first sub-mesh and glass the second; the renderer's materials must
            // follow in that order, city and then windows.
            combined.NextSubMesh();
            combined.Append(*glass.Build(), Mat4::Identity());
            GameObject& house = engine.CreateObject("Ruko " + std::to_string(variant), &city.transform());
            house.tag = "Building";
            house.layer = layers::kBuilding;
            auto& r = house.AddComponent<MeshRenderer>(combined.Build(), m.city);
            r.sharedMaterials.push_back(m.windows);
            z += width;
            ++variant;
        }
    }
    // Trees and palms on the pavements.
    MeshBuilder greens("Greens");
    for (float z = -60.f; z < 70.f; z += 18.f) {
        // 0.15 is the top of the pavement, the same height used for the lamps and figures standing
        // on it.
        AddPalm(greens, {6.2f, 0.15f, z}, 5.5f);
        AddTree(greens, {-6.2f, 0.15f, z + 9.f}, 0.9f);
    }
    engine.CreateObject("Greens", &city.transform()).AddComponent<MeshRenderer>(greens.Build(), m.city);
    // Runs after the last static child is added. What is created later stays out of the batches,
    // which the moving walker and the individually switched lamps need.
    CombineStaticBatches(engine, city);

    for (float z = -40.f; z <= 40.f; z += 20.f) AddLamp(engine, m, {5.6f, 0.15f, z}, 1, mood == Mood::Night);
    AddLamp(engine, m, {-5.6f, 0.15f, 10.f}, -1, mood == Mood::Night);

    // A walking figure with a look-at point for the camera.
    HumanoidLook look;
    GameObject& walker = BuildHumanoid(engine, "Walker", look, nullptr, m.character);
    walker.tag = "Player";
    walker.transform().SetPosition({5.2f, 0.15f, -4.f});
    auto* animator = walker.GetComponent<Animator>();
    animator->SetBool("isWalking", true);
    // Root motion supplies the movement. Without it the figure would step on the spot, since
    // PacingWalker only changes its heading.
    animator->applyRootMotion = true;
    walker.AddComponent<PacingWalker>();
    GameObject& lookAt = engine.CreateObject("LookAt", &walker.transform());
    // The rig follows the figure's origin at its feet but aims at this child 1.5 m higher, which
    // moves along with it.
    lookAt.transform().SetLocalPosition({0, 1.5f, 0});
    // A second figure standing by the shops.
    HumanoidLook other;
    other.shirt = Color::Hex(0xb8412e);
    other.trousers = Color::Hex(0x6b5a45);
    other.skin = Color::Hex(0xa9714a);
    other.helmet = true;
    GameObject& idler = BuildHumanoid(engine, "Idler", other, nullptr, m.character);
    idler.transform().SetPosition({-5.4f, 0.15f, 6.f});
    idler.transform().SetRotation(Quat::Euler(0, 120.f, 0));

    // The main camera on its orbit rig.
    GameObject& cam = engine.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    auto& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = 55.f;
    camera.cullingMask = layers::kSeenByWorldCameras;
    auto& rig = cam.AddComponent<FreeLookCamera>();
    rig.orbits = {{{9.f, 5.f}, {4.5f, 9.f}, {1.5f, 7.f}}};
    rig.yAxis.value = 0.42f;
    rig.xAxis.value = 38.f;
    rig.SetFollow(&walker.transform());
    rig.SetLookAt(&lookAt.transform());
    // Comes after the axes and both targets are set, so the camera starts in place for the first
    // frame.
    rig.Snap();

    // The minimap: an orthographic camera drawing into a texture; the player's icon on the map layer.
    GameObject& mapCam = engine.CreateObject("Minimap Camera");
    auto& map = mapCam.AddComponent<Camera>();
    map.orthographic = true;
    map.orthographicSize = 45.f;
    // The main camera is limited to kSeenByWorldCameras, while this one also draws the icon and
    // route on the kMiniMap layer.
    map.cullingMask = layers::kAll;
    map.clearFlags = CameraClear::SolidColor;
    map.backgroundColor = palette::kGrass;
    map.farClipPlane = 200.f;
    map.targetTexture = RenderTexture::Create(engine, 512, 288);
    mapCam.transform().SetPositionAndRotation({0, 60.f, 0}, Quat::Euler(90.f, 0, 0));
    GameObject& icon = engine.CreateObject("Player Icon");
    icon.layer = layers::kMiniMap;
    // Unlit, so the icon keeps its colour at night; the mesh is white and the material supplies
    // the orange.
    auto iconMaterial = Material::Create("MapIcon", Color::Hex(0xff7a1a), ShaderKind::Unlit);
    icon.AddComponent<MeshRenderer>(MeshBuilder("Icon").Cylinder({}, 3.f, 0.2f, 12, Color::White()).Build(),
                                    iconMaterial);
    auto& follow = mapCam.AddComponent<MapFollow>();
    follow.target = &walker.transform();
    follow.icon = &icon.transform();
    // Has to follow the creation of the target texture, as the preview copies the pointer here.
    mapCam.AddComponent<MapPreview>().texture = map.targetTexture;
    // The route line, seen only on the map.
    GameObject& route = engine.CreateObject("Route");
    route.layer = layers::kMiniMap;
    auto& line = route.AddComponent<LineRenderer>();
    line.startWidth = line.endWidth = 2.5f;
    line.startColor = line.endColor = Color::Hex(0x2b7de9);
    // Fixed points: from the walker's start to the crossing, then left along the cross street. The
    // line does not change as the walker moves.
    line.SetPositions({{5.2f, 20.f, -4.f}, {0.f, 20.f, 20.f}, {-20.f, 20.f, 20.f}, {-26.f, 20.f, 40.f}});

    if (mood == Mood::Rain) {
        GameObject& rain = engine.CreateObject("Rain");
        rain.AddComponent<RainEffect>().intensity = 0.85f;
    }
}

// A city-sized grid: blocks of shophouses between streets over about 1.5 km × 1.2 km.
void BuildCityScene(Engine& engine) {
    // Vertical sync and the target rate are set to 0 so that the displayed statistics reflect the
    // drawing load and not a cap.
    if (auto* d = engine.service<DisplaySettings>()) {
        d->targetFrameRate = 0;
        d->vSyncCount = 0;
        d->showStats = true;
    }
    SceneMaterials m = MakeMaterials(Mood::Day);
    GameObject& sunObject = engine.CreateObject("Sun");
    SetUpSky(engine, Mood::Day, sunObject);
    GameObject& city = engine.CreateObject("City");
    const float block = 110.f, road = 10.f;
    int buildings = 0;
    // 14 columns by 11 rows give 154 blocks. Each holds two rows of 11 shophouses, 3388 in all.
    for (float bx = 0.f; bx + block <= 1540.f; bx += block) {
        for (float bz = -1210.f; bz + block <= 0.f; bz += block) {
            MeshBuilder street("Street");
            // A block draws just the streets on its low-x and low-z edges; the next block supplies
            // the one on the far side.
            street.Box({bx + road * 0.5f, -0.05f, bz + block * 0.5f}, {road, 0.1f, block}, palette::kAsphalt);
            street.Box({bx + block * 0.5f, -0.05f, bz + road * 0.5f}, {block, 0.1f, road}, palette::kAsphalt);
            street.Box({bx + road + (block - road) * 0.5f, -0.02f, bz + road + (block - road) * 0.5f},
                       {block - road, 0.1f, block - road}, palette::kPavement);
            GameObject& s = engine.CreateObject("Street", &city.transform());
            s.layer = layers::kJalanan;
            s.AddComponent<MeshRenderer>(street.Build(), m.city).castShadows = false;
            // Two rows of shophouses facing the streets on the block's edges.
            for (int row = 0; row < 2; ++row) {
                for (float x = bx + road + 4.f; x + 8.f < bx + block - 2.f; x += 8.f) {
                    MeshBuilder body("Ruko"), glass("RukoGlass");
                    // Houses are 12 m deep, so the rows cover 13 to 25 and 95 to 107 within the
                    // block, leaving 3 m of pavement before the street on either side.
                    float z = row == 0 ? bz + road + 9.f : bz + block - 9.f;
                    float yaw = row == 0 ? 180.f : 0.f;
                    // Along a row this rises by 15 per house, 7 from the count and 8 from x, so
                    // two and three floors alternate while v % 3, and with it the roof type, stays
                    // the same.
                    int v = buildings * 7 + static_cast<int>(x);
                    AddShophouse(body, glass, Mat4::TRS({x + 4.f, 0, z}, Quat::Euler(0, yaw, 0), Vec3::One()),
                                 7.6f, 12.f, 2 + v % 2, v);
                    MeshBuilder combined("Ruko");
                    combined.Append(*body.Build(), Mat4::Identity());
                    combined.NextSubMesh();
                    combined.Append(*glass.Build(), Mat4::Identity());
                    GameObject& house = engine.CreateObject("Ruko", &city.transform());
                    house.tag = "Building";
                    house.layer = layers::kBuilding;
                    auto& r = house.AddComponent<MeshRenderer>(combined.Build(), m.city);
                    r.sharedMaterials.push_back(m.windows);
                    ++buildings;
                }
            }
        }
    }
    // Called once the whole grid is in place. The 15 by 12 lamps made below are not children of
    // city, so they remain separate objects.
    int batches = CombineStaticBatches(engine, city, 220.f);
    Log::Info("City test scene: " + std::to_string(buildings) + " buildings in " + std::to_string(batches) +
              " batches");
    // Street lamps at the crossings: one shared mesh, drawn instanced.
    for (float bx = 0.f; bx <= 1540.f; bx += block)
        for (float bz = -1210.f; bz <= 0.f; bz += block)
            AddLamp(engine, m, {bx + road + 0.5f, 0.f, bz + road + 0.5f}, 1, false);

    HumanoidLook look;
    GameObject& walker = BuildHumanoid(engine, "Walker", look, nullptr, m.character);
    // x = 778 is on the road that spans 770 to 780, so y = 0 is its surface. There is no
    // PacingWalker here: the figure keeps walking straight on.
    walker.transform().SetPosition({770.f + road * 0.5f + 3.f, 0.f, -600.f});
    walker.GetComponent<Animator>()->SetBool("isWalking", true);
    walker.GetComponent<Animator>()->applyRootMotion = true;
    GameObject& cam = engine.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    auto& camera = cam.AddComponent<Camera>();
    camera.farClipPlane = 800.f;
    camera.cullingMask = layers::kSeenByWorldCameras;
    auto& rig = cam.AddComponent<FreeLookCamera>();
    rig.orbits = {{{9.f, 5.f}, {5.f, 9.f}, {1.5f, 7.f}}};
    rig.yAxis.value = 0.6f;
    rig.xAxis.value = -20.f;
    rig.SetFollow(&walker.transform());
    rig.Snap();
}

}  // namespace

// The three street scenes differ in mood alone; the city builder takes no mood and is registered
// directly.
void RegisterRenderTestScene(Engine& engine) {
    engine.RegisterScene("RenderTest", [](Engine& e) { BuildStreetScene(e, Mood::Day); });
    engine.RegisterScene("RenderTestNight", [](Engine& e) { BuildStreetScene(e, Mood::Night); });
    engine.RegisterScene("RenderTestRain", [](Engine& e) { BuildStreetScene(e, Mood::Rain); });
    engine.RegisterScene("RenderCity", BuildCityScene);
}

}  // namespace narik
