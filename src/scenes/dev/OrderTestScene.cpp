/*
 * Builds a small square town from code and lays the actors and the phone over it, so the order
 * loop can run without the full city. Ground and houses go three ways at once: colliders for
 * physics, sources for the navigation mesh, and boxes in one shared visual mesh. BuildAll fixes
 * the order, since the navigation mesh is made from sources already in the scene and the phone is
 * wired to actors that must exist by then. The PhoneUi it returns carries the buttons and the
 * order manager that AddDirector hands to a scripted player.
 */
#include "scenes/dev/OrderTestScene.h"

#include <string>

#include "core/GameLayers.h"
#include "orders/Kiv_OrderManager.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "scenes/AudioSetup.h"
#include "scenes/dev/OrderTestDirector.h"
#include "scenes/kota/PhoneUi.h"
#include "scenes/templates/PlayerTemplate.h"
#include "shell/AudioManager.h"
#include "ui/Widgets.h"

namespace narik {

namespace {

using namespace order_test;

const Color kAsphalt = Color::Hex(0x3b3d42);
const Color kYard = Color::Hex(0x9cc46a);
const Color kWalls[] = {Color::Hex(0xf1e3c2), Color::Hex(0x9fd8c0), Color::Hex(0xf2a48a),
                        Color::Hex(0x8ec5e8)};
const Color kRoof = Color::Hex(0xc4643a);
constexpr float kSlab = 0.5f;  // thickness of road and yard slabs, tops at y = 0
constexpr float kBuildingSize = 30.f;
constexpr float kBuildingHeight = 9.f;

// From the centre line of the first road to that of the last: 100 * (3 - 1) = 200 m.
float Extent() { return kBlock * (kRoads - 1); }

// A slab whose top is at y = 0: physics on `layer`, navigation `area`, drawn in `color`.
void AddSlab(Engine& e, MeshBuilder& visual, const std::string& name, Vec3 center, Vec2 size, int layer,
             const char* area, Color color) {
    GameObject& o = e.CreateObject(name);
    o.layer = layer;
    // Half the thickness down, 0.25 m, puts the top at y = 0 whatever center.y says; size.y is the
    // extent along z.
    o.transform().SetPosition({center.x, -kSlab * 0.5f, center.z});
    const Vec3 box{size.x, kSlab, size.y};
    o.AddComponent<BoxCollider>(box);
    o.AddComponent<NavMeshSource>(box, area);
    // Just the drawn road is raised, by 1 cm; its collider and navigation source keep their top at
    // y = 0.
    visual.Box({center.x, -kSlab * 0.5f + (layer == layers::kJalanan ? 0.01f : 0.f), center.z}, box, color);
}

// Slabs, walls and roofs are drawn through one mesh in world coordinates, so KotaUjiMesh has to
// stay at the origin; the objects made beside it carry physics and navigation but no renderer.
void BuildTown(Engine& e) {
    MeshBuilder visual("KotaUji");
    const float half = kRoadWidth * 0.5f, extent = Extent();
    for (int i = 0; i < kRoads; ++i) {
        const float c = kBlock * static_cast<float>(i);
        // The extra road width carries the strip half a road past the outer centre lines, from -5
        // to 205, which fills the corner squares.
        AddSlab(e, visual, "JalanX" + std::to_string(i), {extent * 0.5f, 0, c},
                {extent + kRoadWidth, kRoadWidth}, layers::kJalanan, "Jalanan", kAsphalt);
        AddSlab(e, visual, "JalanZ" + std::to_string(i), {c, 0, extent * 0.5f},
                {kRoadWidth, extent + kRoadWidth}, layers::kJalanan, "Jalanan", kAsphalt);
    }
    // Counts along z first, so block (0, 1) is 1 and block (1, 0) is 2. It also indexes
    // kAreaNames, which has four entries; a larger kRoads needs more names.
    int n = 0;
    for (int bx = 0; bx < kRoads - 1; ++bx)
        for (int bz = 0; bz < kRoads - 1; ++bz, ++n) {
            const Vec3 centre{kBlock * (bx + 0.5f), 0, kBlock * (bz + 0.5f)};
            const float yard = kBlock - kRoadWidth;
            AddSlab(e, visual, "Halaman" + std::to_string(n), centre, {yard, yard}, layers::kDefault,
                    "Walkable", kYard);
            GameObject& building = e.CreateObject("Gedung" + std::to_string(n));
            building.tag = "Building";
            building.layer = layers::kBuilding;
            building.transform().SetPosition(centre + Vec3{0, kBuildingHeight * 0.5f, 0});
            const Vec3 size{kBuildingSize, kBuildingHeight, kBuildingSize};
            building.AddComponent<BoxCollider>(size);
            // Marked as an obstacle so that routes go round the building instead of across the
            // yard slab beneath it.
            building.AddComponent<NavMeshSource>(size, "Not Walkable");
            visual.Box(centre + Vec3{0, kBuildingHeight * 0.5f, 0}, size, kWalls[n % 4]);
            // The negative term cancels the wall height: 9 - 9 + 0.4 leaves a plate 31 m square
            // and 0.4 m thick, resting on the walls at y = 9.
            visual.Box(centre + Vec3{0, kBuildingHeight + 0.2f, 0},
                       size + Vec3{1, -kBuildingHeight + 0.4f, 1}, kRoof);

            // One neighbourhood per block, reaching to the middle of the roads around it and well
            // above the heads of waiting customers.
            GameObject& area = e.CreateObject(kAreaNames[n]);
            area.tag = "Area";
            area.layer = layers::kTrigger;
            area.transform().SetPosition(centre + Vec3{0, 5.f, 0});
            // 110 m wide, so the first area spans -5 to 105 and overlaps its neighbour across the
            // full shared road; in height it runs from -5 to 15.
            area.AddComponent<BoxCollider>(Vec3{kBlock + half * 2.f, 20.f, kBlock + half * 2.f})
                .SetIsTrigger(true);
        }
    GameObject& mesh = e.CreateObject("KotaUjiMesh");
    mesh.AddComponent<MeshRenderer>(visual.Build(), Material::Create("KotaUji", Color::White()));
}

// Reads the NavMeshSource components already in the scene, so it must follow BuildTown; without a
// NavMesh service the town is left without navigation.
void BuildNavMesh(Engine& e) {
    NavMesh* nav = e.service<NavMesh>();
    if (!nav) return;
    NavMeshBuildSettings settings;
    settings.cellSize = 0.5f;
    settings.tileSize = 96;
    nav->Build(NavMeshBuilder::CollectSources(e), settings);
}

void SetUpLight(Engine& e) {
    GameObject& sun = e.CreateObject("Sun");
    sun.transform().SetRotation(Quat::Euler({50.f, -30.f, 0}));
    auto& light = sun.AddComponent<Light>(LightType::Directional, Color{1.f, 0.95f, 0.86f}, 1.05f);
    if (auto* settings = e.service<RenderSettings>()) {
        settings->skybox = Material::Create("Sky", Color::White(), ShaderKind::Sky);
        settings->sun = light.RefAs<Light>();
        settings->ambientIntensity = 0.95f;
    }
}

struct Actors {
    GameObject* player = nullptr;
    Camera* mainCamera = nullptr;
    Camera* miniMap = nullptr;
    GameObject* customer = nullptr;
    GameObject* tujuan = nullptr;
};

Actors BuildActors(Engine& e) {
    Actors a;
    a.player = &e.CreateObject("Player");
    a.player->tag = "Player";
    a.player->transform().SetPosition(kPlayerStart);
    BuildPlayerFigure(e, "Badan", &a.player->transform());

    GameObject& cam = e.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition(kPlayerStart + Vec3{-9.f, 5.f, -9.f});
    cam.transform().LookAt(kPlayerStart + Vec3{0, 1.2f, 0});
    a.mainCamera = &cam.AddComponent<Camera>();
    a.mainCamera->cullingMask = layers::kSeenByWorldCameras;

    GameObject& map = e.CreateObject("MiniMapCamera");
    map.transform().SetPositionAndRotation(kPlayerStart + Vec3{0, 150.f, 0}, Quat::Euler({90.f, 0, 0}));
    a.miniMap = &map.AddComponent<Camera>();
    a.miniMap->orthographic = true;
    a.miniMap->orthographicSize = 70.f;
    a.miniMap->cullingMask = layers::kAll;
    a.miniMap->clearFlags = CameraClear::SolidColor;
    a.miniMap->backgroundColor = Color::Hex(0x9CB866);
    a.miniMap->nearClipPlane = 1.f;
    a.miniMap->farClipPlane = 300.f;
    a.miniMap->depth = -1.f;
    a.miniMap->targetTexture = RenderTexture::Create(e, 512, 512);

    a.customer = &e.CreateObject("Customer");
    a.customer->tag = "NPC";
    MeshBuilder body("Customer");
    body.Box({0, 0.55f, 0}, {0.45f, 1.1f, 0.3f}, Color::Hex(0x7b4fa0));
    body.Sphere({0, 1.4f, 0}, 0.2f, 6, 10, Color::Hex(0xc68e62));
    a.customer->AddComponent<MeshRenderer>(body.Build(), Material::Create("Customer", Color::White()));
    // The customer and the marker below both start hidden; the phone receives them through
    // PhoneUiRefs.
    a.customer->SetActive(false);

    a.tujuan = &e.CreateObject("TujuanCustomer");
    MeshBuilder ring("Tujuan");
    ring.Cylinder({0, 0, 0}, 2.5f, 0.15f, 24, Color{0.18f, 0.85f, 0.45f, 1.f});
    a.tujuan->AddComponent<MeshRenderer>(ring.Build(),
                                         Material::Create("Tujuan", Color::White(), ShaderKind::Unlit));
    GameObject& trigger = e.CreateObject("TujuanTrigger", &a.tujuan->transform());
    trigger.tag = "TujuanNPC";
    trigger.layer = layers::kTrigger;
    // The 5 m square matches the ring's 2.5 m radius, and the 1.5 m offset stands the 3 m high box
    // on the ground.
    trigger.AddComponent<BoxCollider>(Vec3{5.f, 3.f, 5.f}, Vec3{0, 1.5f, 0}).SetIsTrigger(true);
    a.tujuan->SetActive(false);
    return a;
}

// The town's own minimap at the top right, so the route line can be seen (the city has its own).
void AddMiniMapView(Engine& e, RectTransform& hud, Camera& miniMap) {
    RectTransform& frame = ui::Place(e, "Minimap", hud, {1, 1}, {-36, -32}, {300, 300});
    frame.transform().SetSiblingIndex(0);  // beneath the phone
    ui::Fill(frame, ui::kCard, 24, true);
    RectTransform& view = ui::Place(e, "Peta", frame, {0.5f, 0.5f}, {0, 0}, {276, 276});
    auto& raw = view.gameObject().AddComponent<RawImage>();
    raw.texture = miniMap.targetTexture->texture();
    raw.raycastTarget = false;
    // Fixed in the middle of the view, the dot marks the player only while the map camera is
    // straight above them.
    ui::Fill(ui::Place(e, "Pemain", view, {0.5f, 0.5f}, {0, 0}, {22, 22}), ui::kAmber, 11).raycastTarget =
        false;
}

PhoneUi BuildAll(Engine& e) {
    SetUpLight(e);
    BuildTown(e);
    BuildNavMesh(e);
    Actors a = BuildActors(e);
    // A manager that already exists is kept instead of adding a second.
    if (!AudioManager::instance) CreateAudioManager(e);
    PhoneUiRefs refs;
    refs.player = &a.player->transform();
    refs.mainCamera = &a.mainCamera->transform();
    refs.miniMapCamera = &a.miniMap->transform();
    refs.customer = a.customer;
    refs.tujuanCustomer = a.tujuan;
    PhoneUi ui = BuildPhoneUi(e, refs);
    // Comes after BuildPhoneUi, which supplies hudRoot, and needs the render texture assigned in
    // BuildActors.
    AddMiniMapView(e, *ui.hudRoot, *a.miniMap);
    return ui;
}

// Sets the order chance to 100 and the check interval to between 0.5 and 1 s, so a screenshot need
// not wait long. With accept false the director stops once online and leaves the offer open.
void AddDirector(Engine& e, const PhoneUi& ui, bool accept) {
    ui.orders->getOrderanPersentage = 100.f;
    ui.orders->minCheckInterval = 0.5f;
    ui.orders->maxCheckInterval = 1.f;
    auto& d = e.CreateObject("Sutradara").AddComponent<OrderTestDirector>();
    d.orders = ui.orders;
    d.phoneButton = ui.phoneButton;
    d.appIcon = ui.appIcon;
    d.statusButton = ui.statusButton;
    d.terima = ui.terima;
    d.acceptOrder = accept;
}

}  // namespace

PhoneUi BuildOrderTestScene(Engine& engine) { return BuildAll(engine); }

void RegisterOrderTestScene(Engine& engine) {
    engine.RegisterScene("OrderTest", [](Engine& e) { BuildAll(e); });
    engine.RegisterScene("OrderTestOffer", [](Engine& e) { AddDirector(e, BuildAll(e), false); });
    engine.RegisterScene("OrderTestRoute", [](Engine& e) { AddDirector(e, BuildAll(e), true); });
}

}  // namespace narik
