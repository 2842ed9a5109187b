/*
 * Builds a small test street and puts a motorcycle, a player and screen controls in it, with an
 * optional driver that follows a list of points. The helpers add coloured boxes to one shared
 * MeshBuilder for what is seen, while separate BoxCollider objects carry what can be hit, so the
 * two must keep the same dimensions. BuildRideScene installs services first, then adds light and
 * street, then motorcycle, player and controls, and returns their handles in a RideScene. The
 * automatic scenes pass that RideScene to AddAutopilot together with a route.
 */
#include "scenes/dev/RideTestScene.h"

#include <string>

#include "bot/RideAutopilot.h"
#include "core/GameLayers.h"
#include "motorcycle/BensinMotor.h"
#include "motorcycle/NaikMotor.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/FreeLookCamera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "scenes/templates/MotorcycleTemplate.h"
#include "scenes/templates/PlayerTemplate.h"

namespace narik {

namespace ride_test {
std::vector<Vec3> MainRoute() {
    // Keep left, as traffic does here: 2 m left of the centre line.
    std::vector<Vec3> route;
    // With a 300 m street this gives z = 10 to 280. Three closer points at z = 294, 299 and 302
    // then bend the path to the right, and the last loop runs x = 14 to 124 at z = 302, which is
    // again 2 m left of the centre when heading +X.
    for (float z = 10.f; z < kMainLength - 12.f; z += 10.f) route.push_back({-2.f, 0, z});
    route.push_back({-2.f, 0, kMainLength - 6.f});
    route.push_back({1.f, 0, kMainLength - 1.f});
    route.push_back({6.f, 0, kMainLength + 2.f});
    for (float x = 14.f; x <= kEastLength - 20.f; x += 10.f) route.push_back({x, 0, kMainLength + 2.f});
    return route;
}
}  // namespace ride_test

namespace {

using namespace ride_test;

namespace palette {
constexpr Color kAsphalt = Color::Hex(0x3b3d42);
constexpr Color kMarking = Color::Hex(0xe8e6df);
constexpr Color kPavement = Color::Hex(0xbdb5a6);
constexpr Color kGrass = Color::Hex(0x86b153);
// AddBuilding picks a colour with variant % 6, so that divisor has to change with the number of
// entries here.
constexpr Color kWalls[] = {Color::Hex(0xf1e3c2), Color::Hex(0x9fd8c0), Color::Hex(0xf2a48a),
                            Color::Hex(0x8ec5e8), Color::Hex(0xf5d16b), Color::Hex(0xe9c6d8)};
constexpr Color kRoof = Color::Hex(0xc4643a);
}  // namespace palette

// A footprint on the ground plane. Callers must give x0 <= x1 and z0 <= z1, or size() turns
// negative. center() takes the height of the box's middle, so a box of height h standing on the
// ground needs y = h / 2.
struct Rect {
    float x0, z0, x1, z1;
    Vec3 center(float y) const { return {(x0 + x1) * 0.5f, y, (z0 + z1) * 0.5f}; }
    Vec3 size(float h) const { return {x1 - x0, h, z1 - z0}; }
};

void SetUpLight(Engine& engine) {
    GameObject& sun = engine.CreateObject("Sun");
    sun.transform().SetRotation(Quat::Euler(50.f, -30.f, 0));
    auto& light = sun.AddComponent<Light>(LightType::Directional, Color{1.f, 0.95f, 0.86f}, 1.05f);
    // The sun shines with or without this service; sky, ambient light and fog are set only when it
    // is installed.
    if (auto* settings = engine.service<RenderSettings>()) {
        auto sky = Material::Create("Sky", Color::White(), ShaderKind::Sky);
        settings->skybox = sky;
        settings->sun = light.RefAs<Light>();
        settings->ambientIntensity = 0.95f;
        settings->fogStartDistance = 120.f;
        settings->fogEndDistance = 500.f;
    }
}

// The ground: physics tiles of 100 m (wheel rays miss huge shapes), one flat visual plane.
void AddGround(Engine& engine, MeshBuilder& visual) {
    GameObject& ground = engine.CreateObject("Ground");
    ground.layer = layers::kJalanan;
    for (float x = -150.f; x < 250.f; x += 100.f)
        for (float z = -100.f; z < 400.f; z += 100.f) {
            GameObject& tile = engine.CreateObject("GroundTile", &ground.transform());
            tile.layer = layers::kJalanan;
            // Each box is 1 m thick and sunk by half of that, so its top lies exactly at y = 0.
            // The 4 by 5 tiles cover x -150 to 250 and z -100 to 400, the same area as the grass
            // plane below, which sits 1 cm lower so that it does not fight with the asphalt.
            tile.transform().SetPosition({x + 50.f, -0.5f, z + 50.f});
            tile.AddComponent<BoxCollider>(Vec3{100.f, 1.f, 100.f});
        }
    visual.Plane({50.f, -0.01f, 150.f}, {400.f, 500.f}, 8, 10, palette::kGrass);
}

// Visual only: the wheels roll on the ground tiles. The asphalt's top is at y = 0, level with
// those tiles, and the dashes rise 9 mm above it to stay visible.
void AddRoad(MeshBuilder& visual, Rect r, bool alongZ) {
    visual.Box(r.center(-0.005f), r.size(0.01f), palette::kAsphalt);
    if (alongZ) {
        float x = (r.x0 + r.x1) * 0.5f;
        // Dashes of 3 m with 4 m between them. The box is centred 1.5 m past z, and stopping 3 m
        // before the end keeps the last dash on the road.
        for (float z = r.z0 + 2.f; z < r.z1 - 3.f; z += 7.f)
            visual.Box({x, 0.004f, z + 1.5f}, {0.15f, 0.01f, 3.f}, palette::kMarking);
    } else {
        float z = (r.z0 + r.z1) * 0.5f;
        for (float x = r.x0 + 2.f; x < r.x1 - 3.f; x += 7.f)
            visual.Box({x + 1.5f, 0.004f, z}, {3.f, 0.01f, 0.15f}, palette::kMarking);
    }
}

// Adds the walls and roof to the shared mesh and a collider for the walls alone; the roof slab,
// which overhangs by 0.2 m on each side, cannot be hit. variant must not be negative, as it
// indexes the wall colours.
void AddBuilding(Engine& engine, MeshBuilder& visual, Rect r, float height, int variant) {
    visual.Box(r.center(height * 0.5f), r.size(height), palette::kWalls[variant % 6]);
    visual.Box(r.center(height + 0.15f), Vec3{r.x1 - r.x0 + 0.4f, 0.3f, r.z1 - r.z0 + 0.4f}, palette::kRoof);
    GameObject& b = engine.CreateObject("Building " + std::to_string(variant));
    b.tag = "Building";
    b.layer = layers::kBuilding;
    b.transform().SetPosition(r.center(height * 0.5f));
    b.AddComponent<BoxCollider>(r.size(height));
}

// Shophouse blocks along both sides of a stretch of road, leaving gaps for the crossings.
void AddBlocks(Engine& engine, MeshBuilder& visual, bool alongZ, float from, float to, float roadCentre,
               int& variant, const std::vector<std::pair<float, float>>& gaps, int sides = 3) {
    // Half the road plus the 3 m pavement: fronts stand 7.5 m from the centre line.
    const float setback = kRoadWidth * 0.5f + 3.f, depth = 12.f;
    for (int side = -1; side <= 1; side += 2) {
        // sides is a bit mask: 1 for the side with the lower coordinate, 2 for the higher one, 3
        // for both.
        if (!(sides & (side < 0 ? 1 : 2))) continue;
        for (float s = from; s < to;) {
            // Widths cycle through 6, 7, 8 and 9 m as variant counts up. It is passed by
            // reference, so the pattern, colours and object names carry on from one call to the
            // next.
            float width = 6.f + static_cast<float>((variant * 5) % 4);
            bool blocked = false;
            for (auto [g0, g1] : gaps)
                if (s + width > g0 && s < g1) {
                    // A plot that would reach into a gap is moved to the gap's end and tried again
                    // with the same variant. On the main street a 6 m plot at s = 50 would end at
                    // 56, inside the 52.5 to 67.5 gap, so it starts at 67.5 instead. A gap
                    // reaching past the end of the stretch ends the row.
                    s = g1;
                    blocked = true;
                }
            if (blocked) continue;
            if (s + width > to) break;
            // On the negative side b is less than a, hence the min and max below to keep the Rect
            // ordered. The 0.3 m taken off the width leaves a slit between neighbours.
            float a = roadCentre + side * setback, b = a + side * depth;
            Rect r = alongZ ? Rect{std::min(a, b), s, std::max(a, b), s + width - 0.3f}
                            : Rect{s, std::min(a, b), s + width - 0.3f, std::max(a, b)};
            AddBuilding(engine, visual, r, 6.f + static_cast<float>(variant % 3) * 3.2f, variant);
            s += width;
            ++variant;
        }
    }
}

void BuildStreet(Engine& engine) {
    MeshBuilder visual("RideStreet");
    AddGround(engine, visual);
    const float half = kRoadWidth * 0.5f;
    AddRoad(visual, {-half, -20.f, half, kMainLength + half}, true);
    // Starts at the main road's edge, not its centre, so the two asphalt surfaces meet without
    // overlapping at the same height.
    AddRoad(visual, {half, kMainLength - half, kEastLength + 40.f, kMainLength + half}, false);
    AddRoad(visual, {-140.f, kSideStreetZ - half, -half, kSideStreetZ + half}, false);
    // Pavements.
    visual.Box({-half - 1.5f, 0.005f, 140.f}, {3.f, 0.01f, 320.f}, palette::kPavement);
    visual.Box({half + 1.5f, 0.005f, 140.f}, {3.f, 0.01f, 320.f}, palette::kPavement);
    int variant = 0;
    AddBlocks(engine, visual, true, -10.f, kMainLength + 20.f, 0.f, variant,
              {{kSideStreetZ - half - 3.f, kSideStreetZ + half + 3.f},
               {kMainLength - half - 3.f, kMainLength + 40.f}});
    AddBlocks(engine, visual, false, half + 3.f, kEastLength + 30.f, kMainLength, variant, {});
    AddBlocks(engine, visual, false, -130.f, -half - 3.f, kSideStreetZ, variant, {});
    // The far side of the corner closes the view.
    AddBuilding(engine, visual, {-16.f, kMainLength + half + 3.f, -4.f, kMainLength + half + 15.f}, 9.f,
                variant++);
    // Build() comes last, once every helper has added its shapes. The boxes carry their own
    // colours, so one white material serves the whole street.
    GameObject& street = engine.CreateObject("StreetMesh");
    street.layer = layers::kJalanan;
    street.AddComponent<MeshRenderer>(visual.Build(), Material::Create("City", Color::White())).castShadows =
        false;
}

struct RideScene {
    MotorcycleParts motor;
    PlayerParts player;
    PlayerControls controls;
};

RideScene BuildRideScene(Engine& engine) {
    // Services already present are kept. Physics has to be there before the street and vehicle add
    // their colliders.
    if (!engine.service<PhysicsWorld>()) PhysicsWorld::Install(engine);
    UseGameLayers(engine);
    if (!engine.service<TweenSystem>()) TweenSystem::Install(engine);
    UiSystem::Ensure(engine);
    SetUpLight(engine);
    BuildStreet(engine);
    RideScene s;
    s.motor = BuildMotorcycle(engine, kMotorcycleStart, 0.f);
    s.player = BuildPlayer(engine, kPlayerStart, -30.f);
    // The tank can be linked only now, since the player is built after the motorcycle.
    s.motor.tank->naikMotor = s.player.naikMotor;
    s.controls = BuildPlayerControls(engine, s.player);
    return s;
}

void AddAutopilot(Engine& engine, RideScene& s, std::vector<Vec3> route) {
    auto& pilot = engine.CreateObject("Autopilot").AddComponent<RideAutopilot>();
    // These are addresses of the scene objects' own transforms, not of anything inside s, which is
    // a local of the calling lambda and is gone once the scene is built.
    pilot.player = &s.player.root->transform();
    pilot.motor = &s.motor.root->transform();
    pilot.motorBody = s.motor.body;
    pilot.naikMotor = s.player.naikMotor;
    pilot.naikButton = s.controls.naikButton;
    pilot.turunButton = s.controls.turunButton;
    pilot.route = std::move(route);
}

// Into the side street on the left: the turn comes about eight seconds after the start.
std::vector<Vec3> SideStreetRoute() {
    std::vector<Vec3> route;
    // Gives z = 10 to 50 for the side street at 60. The two points after it round the corner, and
    // the last loop holds z = 58, which is 2 m left of the centre when heading -X.
    for (float z = 10.f; z < kSideStreetZ - 8.f; z += 8.f) route.push_back({-2.f, 0, z});
    route.push_back({-3.f, 0, kSideStreetZ - 4.f});
    route.push_back({-7.f, 0, kSideStreetZ - 2.f});
    for (float x = -14.f; x > -120.f; x -= 10.f) route.push_back({x, 0, kSideStreetZ - 2.f});
    return route;
}

}  // namespace

void RegisterRideTestScene(Engine& engine) {
    RegisterMotorcycleTemplate(engine);
    // The lambdas run when a scene is built, not here, so each build gets a fresh street. This
    // scene has no autopilot; the other two differ only in their route.
    engine.RegisterScene("RideTest", [](Engine& e) { BuildRideScene(e); });
    engine.RegisterScene("RideTestAuto", [](Engine& e) {
        RideScene s = BuildRideScene(e);
        AddAutopilot(e, s, SideStreetRoute());
    });
    engine.RegisterScene("RideTestLoop", [](Engine& e) {
        RideScene s = BuildRideScene(e);
        AddAutopilot(e, s, MainRoute());
    });
}

}  // namespace narik
