#include "scenes/rumah/RumahScene.h"

#include <algorithm>
#include <optional>

#include "core/GameLayers.h"
#include "motorcycle/FallToVoidReset.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/FreeLookCamera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "player/PlayerPindahSceneCollider.h"
#include "player/TextInteractCollider.h"
#include "scenes/rumah/RumahWorld.h"

namespace narik {

namespace {

// The room: 4.6 m wide (x), 5.4 m deep (z), 2.9 m high; the door in the south wall.
constexpr float kWidth = 4.6f, kDepth = 5.4f, kHeight = 2.9f, kWall = 0.15f;
constexpr Color kWallColour = Color::Hex(0xF3E3C3);
constexpr Color kWallLower = Color::Hex(0xA8DCC0);
constexpr Color kFloor = Color::Hex(0xB07A4F);
constexpr Color kWood = Color::Hex(0x8A5A36);
constexpr Color kWoodDark = Color::Hex(0x5E3B22);

GameObject& Solid(Engine& e, Transform& parent, const char* name, Vec3 centre, Vec3 size) {
    GameObject& o = e.CreateObject(name, &parent);
    o.tag = "Building";
    o.layer = layers::kBuilding;
    o.transform().SetPosition(centre);
    o.AddComponent<BoxCollider>(size);
    return o;
}

GameObject& Trigger(Engine& e, Transform& parent, const char* name, const char* tag, Vec3 centre, Vec3 size) {
    GameObject& o = e.CreateObject(name, &parent);
    o.tag = tag;
    o.layer = layers::kIgnoreRaycast;
    o.transform().SetPosition(centre);
    o.AddComponent<BoxCollider>(size).SetIsTrigger(true);
    return o;
}

void AddShell(Engine& e, Transform& root, MeshBuilder& b) {
    const float hx = kWidth / 2, hz = kDepth / 2;
    b.Box({0, -0.05f, 0}, {kWidth + 0.4f, 0.1f, kDepth + 0.4f}, kFloor);
    for (float x = -hx + 0.3f; x < hx; x += 0.6f)
        b.Box({x, 0.002f, 0}, {0.02f, 0.004f, kDepth}, Color::Hex(0x8E6140));
    b.Box({0, kHeight + 0.05f, 0}, {kWidth + 0.4f, 0.1f, kDepth + 0.4f}, Color::Hex(0xFBF7EE));
    Solid(e, root, "Lantai", {0, -0.5f, 0}, {kWidth + 2, 1.f, kDepth + 2});
    Solid(e, root, "Plafon", {0, kHeight + 0.5f, 0}, {kWidth + 2, 1.f, kDepth + 2});
    struct Wall {
        Vec3 centre, size;
    };
    for (Wall w : {Wall{{-hx - kWall / 2, kHeight / 2, 0}, {kWall, kHeight, kDepth}},
                   Wall{{hx + kWall / 2, kHeight / 2, 0}, {kWall, kHeight, kDepth}},
                   Wall{{0, kHeight / 2, hz + kWall / 2}, {kWidth, kHeight, kWall}},
                   Wall{{0, kHeight / 2, -hz - kWall / 2}, {kWidth, kHeight, kWall}}}) {
        b.Box(w.centre, w.size, kWallColour);
        // Mint wainscot below a white rail, as rented rooms are painted.
        Vec3 lower = w.size;
        lower.y = 1.0f;
        const Vec3 inward = w.centre * -0.012f;
        b.Box({w.centre.x + inward.x, 0.5f, w.centre.z + inward.z}, lower + Vec3{0.02f, 0, 0.02f},
              kWallLower);
        Solid(e, root, "Dinding", w.centre, w.size);
    }
}

void AddBed(Engine& e, RumahRefs& refs, Transform& root, MeshBuilder& b) {
    const Vec3 at{-1.35f, 0, 1.4f};  // against the west wall, head to the north
    b.Box(at + Vec3{0, 0.2f, 0}, {1.3f, 0.4f, 2.1f}, kWood);
    b.Box(at + Vec3{0, 0.5f, 0}, {1.2f, 0.22f, 2.0f}, Color::Hex(0xF2F0EA));
    b.Box(at + Vec3{0, 0.64f, -0.25f}, {1.22f, 0.08f, 1.4f}, Color::Hex(0x2F6FB3));
    b.Box(at + Vec3{0, 0.7f, 0.72f}, {0.8f, 0.14f, 0.4f}, Color::White());
    b.Box(at + Vec3{0, 0.6f, 1.07f}, {1.3f, 1.2f, 0.08f}, kWoodDark);
    Solid(e, root, "Ranjang", at + Vec3{0, 0.35f, 0}, {1.3f, 0.7f, 2.1f});
    refs.kasur = &Trigger(e, root, "Kasur", "Kasur", at + Vec3{0.6f, 0.8f, 0}, {1.6f, 1.6f, 2.3f});
}

// What tells the player the wardrobe can be used: a soft ring on the floor before it and a hanger
// bobbing above the ring, turned to the camera. Both step aside while the wardrobe is open.
void AddWardrobeInvitation(Engine& e, RumahRefs& refs, Transform& root, Vec3 floor) {
    auto glow = Material::Create("LemariTanda", Color{0.56f, 0.3f, 0.62f, 0.45f}, ShaderKind::Unlit);
    glow->transparent = true;
    GameObject& ring = e.CreateObject("TandaLemari", &root);
    ring.transform().SetPosition(floor);
    MeshBuilder disc("TandaLemari");
    disc.Cylinder({0, 0.01f, 0}, 0.55f, 0.01f, 24, Color::White());
    auto& ringRenderer = ring.AddComponent<MeshRenderer>(disc.Build(), glow);
    ringRenderer.castShadows = false;
    refs.wardrobeMarker = &ringRenderer;

    GameObject& label = e.CreateObject("TeksLemari", &root);
    label.transform().SetPosition(floor + Vec3{0, 2.2f, 0});
    label.transform().SetLocalScale(Vec3{0.55f, 0.55f, 0.55f});
    GameObject& hanger = e.CreateObject("Gantungan", &label.transform());
    MeshBuilder h("Gantungan");
    const Color gold = Color::Hex(0xF2B233);
    h.Box({0, 0.12f, 0}, {0.03f, 0.08f, 0.03f}, gold);  // the hook
    h.Box({0, 0.17f, 0.0f}, {0.08f, 0.03f, 0.03f}, gold);
    h.SetTransform(Mat4::TRS({-0.11f, 0.02f, 0}, Quat::Euler(0, 0, -28.f), Vec3::One()));
    h.Box({}, {0.26f, 0.03f, 0.03f}, gold);
    h.SetTransform(Mat4::TRS({0.11f, 0.02f, 0}, Quat::Euler(0, 0, 28.f), Vec3::One()));
    h.Box({}, {0.26f, 0.03f, 0.03f}, gold);
    h.SetTransform(Mat4::Identity());
    h.Box({0, -0.04f, 0}, {0.46f, 0.03f, 0.03f}, gold);
    h.Box({0, -0.2f, 0}, {0.3f, 0.3f, 0.02f}, Color::Hex(0x8E4C9E));  // a shirt on it
    hanger
        .AddComponent<MeshRenderer>(h.Build(),
                                    Material::Create("Gantungan", Color::White(), ShaderKind::Unlit))
        .castShadows = false;
    auto& bob = hanger.AddComponent<TextInteractCollider>();
    bob.targetAxis = 0.12f;
    bob.durasi = 1.1f;
    refs.wardrobeLabel = &label;
}

void AddWardrobe(Engine& e, RumahRefs& refs, Transform& root, MeshBuilder& b, MeshBuilder& glass) {
    const Vec3 at{1.95f, 0, 1.2f};  // on the east wall, doors facing west
    b.Box(at + Vec3{0, 1.0f, 0}, {0.6f, 2.0f, 1.4f}, kWood);
    b.Box(at + Vec3{-0.31f, 1.05f, -0.35f}, {0.02f, 1.8f, 0.66f}, Color::Hex(0x9C6B43));
    b.Box(at + Vec3{-0.31f, 1.05f, 0.35f}, {0.02f, 1.8f, 0.66f}, Color::Hex(0x9C6B43));
    b.Box(at + Vec3{-0.33f, 1.05f, -0.05f}, {0.03f, 0.25f, 0.03f}, Color::Hex(0xD9A441));
    b.Box(at + Vec3{-0.33f, 1.05f, 0.05f}, {0.03f, 0.25f, 0.03f}, Color::Hex(0xD9A441));
    glass.Box(at + Vec3{-0.325f, 1.1f, 0.35f}, {0.01f, 1.3f, 0.45f}, Color::Hex(0xCFE3EE));  // the mirror
    Solid(e, root, "Lemari", at + Vec3{0, 1.0f, 0}, {0.6f, 2.0f, 1.4f});
    refs.lemari = &Trigger(e, root, "LemariTrigger", "Lemari", at + Vec3{-1.0f, 1.0f, 0}, {1.2f, 2.0f, 1.6f});
    GameObject& spot = e.CreateObject("PosisiGantiBaju", &root);
    spot.transform().SetPositionAndRotation(at + Vec3{-1.1f, 0, 0}, Quat::Euler(0, 270.f, 0));
    refs.dressingSpot = &spot.transform();
    GameObject& cam = e.CreateObject("KameraLemari", &root);
    // Far enough back for the whole figure, a little from the side, aimed past it so the figure
    // stands in the left half of the screen beside the wardrobe's card.
    cam.transform().SetPosition(at + Vec3{-3.7f, 1.35f, -1.45f});
    cam.transform().LookAt(at + Vec3{-1.1f, 0.92f, -0.95f});
    auto& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = 52.f;
    camera.depth = 1.f;
    cam.SetActive(false);  // the wardrobe shows it
    refs.wardrobeCamera = &camera;
    AddWardrobeInvitation(e, refs, root, at + Vec3{-0.95f, 0, 0});
}

void AddFurniture(MeshBuilder& b, MeshBuilder& glow) {
    // A low table with a glass of tea, a rug, a fan, a window with the afternoon outside.
    b.Box({0.3f, 0.01f, 0.2f}, {1.8f, 0.01f, 1.3f}, Color::Hex(0xC8433A));
    b.Box({0.3f, 0.014f, 0.2f}, {1.5f, 0.01f, 1.0f}, Color::Hex(0xE9B44C));
    b.Box({0.4f, 0.35f, 0.3f}, {0.9f, 0.05f, 0.55f}, kWood);
    for (float x : {-0.38f, 0.38f})
        for (float z : {-0.22f, 0.22f}) b.Box({0.4f + x, 0.17f, 0.3f + z}, {0.05f, 0.34f, 0.05f}, kWoodDark);
    b.Cylinder({0.55f, 0.375f, 0.3f}, 0.04f, 0.1f, 8, Color::Hex(0xB5651D));
    b.Cylinder({1.8f, 0, -1.9f}, 0.18f, 0.05f, 10, Color::Hex(0x3A3A3A));
    b.Cylinder({1.8f, 0.05f, -1.9f}, 0.03f, 1.1f, 6, Color::Hex(0xE8E4DA));
    b.Cylinder({1.8f, 1.1f, -1.9f}, 0.25f, 0.1f, 12, Color::Hex(0x6FA8C8));
    b.Box({0.6f, 1.6f, kDepth / 2 - 0.02f}, {1.4f, 1.1f, 0.04f}, Color::Hex(0xF4F0E6));
    b.Box({0.6f, 1.6f, kDepth / 2 - 0.07f}, {0.04f, 0.9f, 0.02f}, Color::Hex(0xF4F0E6));
    // A poster on the west wall and the ceiling lamp.
    b.Box({-kWidth / 2 + 0.02f, 1.7f, -0.9f}, {0.02f, 0.7f, 0.5f}, Color::Hex(0x1F8A7A));
    glow.Cylinder({0, kHeight - 0.12f, 0}, 0.22f, 0.1f, 12, Color::Hex(0xFFF1D6));
}

void AddDoor(Engine& e, RumahRefs& refs, Transform& root, MeshBuilder& b) {
    const float z = -kDepth / 2;
    b.Box({1.0f, 1.05f, z + 0.03f}, {0.95f, 2.1f, 0.06f}, kWood);
    b.Box({1.0f, 2.15f, z + 0.03f}, {1.15f, 0.12f, 0.08f}, Color::Hex(0xF4F0E6));
    b.Box({1.35f, 1.0f, z + 0.08f}, {0.06f, 0.06f, 0.05f}, Color::Hex(0xD9A441));
    refs.door = &Trigger(e, root, "PintuKeluar", "PindahScene", {1.0f, 1.1f, z + 0.5f}, {1.2f, 2.2f, 0.9f});
    // Facing into the room: a player coming in stands two metres inside, back to the door.
    auto& way = refs.door->AddComponent<PlayerPindahSceneCollider>();
    way.namaScene = "Kota";
    way.tujuanScenePlayer = PlayerPindahSceneCollider::PindahSceneEnum::KeLuarRumah;
    way.posisiScenePlayer = PlayerPindahSceneCollider::PindahSceneEnum::KeDalamRumah;
}

// The pane shows the sky outside: the room's clock tints it with the time of day.
void AddWindowPane(Engine& e, RumahRefs& refs, Transform& root) {
    MeshBuilder pane("KamarJendela");
    pane.Box({0.6f, 1.6f, kDepth / 2 - 0.05f}, {1.2f, 0.9f, 0.02f}, Color::White());
    refs.windowGlass = Material::Create("KamarJendela", Color::Hex(0xCFE8F5), ShaderKind::Unlit);
    e.CreateObject("Jendela", &root).AddComponent<MeshRenderer>(pane.Build(), refs.windowGlass).castShadows =
        false;
}

// The street across the way, seen through the pane: shophouses under the sky, their windows and
// the lamp lit after dark, a pole's wire, the kerb and the road. Drawn in the pane's own tint of the
// sky, so the street takes the light of the hour and is a dark row at night while the lit windows glow.
void AddStreetView(Engine& e, RumahRefs& refs, Transform& root) {
    constexpr float z = kDepth / 2 - 0.062f;  // just in front of the pane
    constexpr float left = 0.02f, bottom = 1.15f;
    MeshBuilder view("JalanLuar"), lit("JendelaLuar");
    auto flat = [&](MeshBuilder& b, float x, float y, float w, float h, Color c, float dz = 0.f) {
        b.Box({x + w / 2, y + h / 2, z - dz}, {w, h, 0.004f}, c);
    };
    flat(view, left, bottom, 1.16f, 0.06f, Color::Hex(0x3E4247));  // the road
    for (float x = 0.08f; x < 1.1f; x += 0.22f)
        flat(view, x, bottom + 0.025f, 0.1f, 0.008f, Color::Hex(0xE8E4DA), 0.001f);
    flat(view, left, bottom + 0.06f, 1.16f, 0.025f, Color::Hex(0xB9B4AA));  // the far pavement
    struct Ruko {
        float width, height;
        Color wall, roof;
        Color awning;
    };
    float x = left;
    const float ground = bottom + 0.085f;
    for (Ruko r : {Ruko{0.24f, 0.42f, Color::Hex(0xF3E3C3), Color::Hex(0xB5562D), Color::Hex(0xC8433A)},
                   Ruko{0.2f, 0.56f, Color::Hex(0xA8DCC0), Color::Hex(0x6E7B7F), Color::Hex(0x2F9E6E)},
                   Ruko{0.26f, 0.34f, Color::Hex(0xF2A48A), Color::Hex(0xB5562D), Color::Hex(0x2F6FB3)},
                   Ruko{0.22f, 0.6f, Color::Hex(0x9ECBE8), Color::Hex(0x5E6A70), Color::Hex(0xE9B44C)},
                   Ruko{0.24f, 0.46f, Color::Hex(0xE9D8A6), Color::Hex(0x9C4A2A), Color::Hex(0xC8433A)}}) {
        const float w = std::min(r.width, 1.18f - x);
        flat(view, x, ground, w, r.height, r.wall);
        flat(view, x - 0.005f, ground + r.height, w + 0.01f, 0.03f, r.roof, 0.001f);
        flat(view, x + 0.01f, ground + 0.09f, w - 0.02f, 0.025f, r.awning, 0.002f);
        flat(view, x + 0.03f, ground, w - 0.06f, 0.08f, Color::Hex(0x8E9499), 0.001f);  // the shutter
        for (float wy = ground + 0.16f; wy + 0.07f < ground + r.height; wy += 0.13f)
            for (float wx = x + 0.035f; wx + 0.05f < x + w; wx += 0.085f)
                flat(lit, wx, wy, 0.05f, 0.065f, Color::Hex(0x4A5A68), 0.002f);
        x += w;
    }
    // A street lamp on the near kerb and a pole's sagging wire across the top.
    flat(view, 0.15f, bottom, 0.012f, 0.62f, Color::Hex(0x3A3A3A), 0.004f);
    flat(view, 0.15f, bottom + 0.6f, 0.08f, 0.012f, Color::Hex(0x3A3A3A), 0.004f);
    flat(lit, 0.215f, bottom + 0.585f, 0.035f, 0.018f, Color::Hex(0xD9D4C8), 0.005f);
    flat(view, 1.04f, bottom, 0.018f, 0.88f, Color::Hex(0x6B5A4A), 0.004f);
    for (int i = 0; i < 10; ++i) {
        const float t = static_cast<float>(i) / 10.f;
        const float sag = 0.05f * 4.f * t * (1.f - t);
        flat(view, left + 1.02f * t, bottom + 0.8f - sag, 0.104f, 0.005f, Color::Hex(0x2A2A2A), 0.005f);
    }
    refs.streetWindows = Material::Create("JendelaLuar", Color::White());
    refs.streetWindows->SetColor("_EmissionColor", Color{1.f, 0.78f, 0.42f});
    GameObject& outside = e.CreateObject("PemandanganJalan", &root);
    outside.AddComponent<MeshRenderer>(view.Build(), refs.windowGlass).castShadows = false;
    e.CreateObject("JendelaLuar", &outside.transform())
        .AddComponent<MeshRenderer>(lit.Build(), refs.streetWindows)
        .castShadows = false;
}

void AddLights(Engine& e, RumahRefs& refs, Transform& root) {
    GameObject& lamp = e.CreateObject("LampuKamar", &root);
    lamp.transform().SetPosition({0, kHeight - 0.3f, 0});
    lamp.AddComponent<Light>(LightType::Point, Color{1.f, 0.82f, 0.6f}, 1.6f).range = 7.5f;
    GameObject& window = e.CreateObject("CahayaJendela", &root);
    window.transform().SetPosition({0.6f, 1.6f, kDepth / 2 - 0.6f});
    refs.windowLight = &window.AddComponent<Light>(LightType::Point, Color{1.f, 0.9f, 0.75f}, 0.9f);
    refs.windowLight->range = 4.5f;
    if (auto* settings = e.service<RenderSettings>()) {
        settings->skybox = Material::Create("Langit", Color::White(), ShaderKind::Sky);
        settings->sun = {};
        settings->ambientMode = AmbientMode::Trilight;
        settings->ambientSkyColor = Color::Hex(0xF4D9B0);
        settings->ambientGroundColor = Color::Hex(0x8A6446);
        settings->ambientIntensity = 0.7f;
        settings->fog = false;
        settings->shadows = false;
    }
}

}  // namespace

RumahRefs BuildRumah(Engine& engine) {
    UseGameLayers(engine);  // the room's detectors rely on the game's layer rules
    RumahRefs refs;
    refs.root = &engine.CreateObject("Rumah");
    Transform& root = refs.root->transform();
    MeshBuilder body("Kamar"), glass("KamarKaca"), glow("KamarLampu");
    AddShell(engine, root, body);
    AddBed(engine, refs, root, body);
    AddWardrobe(engine, refs, root, body, glass);
    AddFurniture(body, glow);
    AddDoor(engine, refs, root, body);
    AddLights(engine, refs, root);
    AddWindowPane(engine, refs, root);
    AddStreetView(engine, refs, root);
    GameObject& model = engine.CreateObject("KamarModel", &root);
    auto glowMaterial = Material::Create("KamarLampu", Color::White(), ShaderKind::Unlit);
    model.AddComponent<MeshRenderer>(body.Build(), Material::Create("Kamar", Color::White())).castShadows =
        false;
    GameObject& mirror = engine.CreateObject("Cermin", &root);
    auto mirrorMaterial = Material::Create("Cermin", Color::White());
    mirrorMaterial->glossiness = 0.95f;
    mirror.AddComponent<MeshRenderer>(glass.Build(), mirrorMaterial);
    engine.CreateObject("KamarCahaya", &root).AddComponent<MeshRenderer>(glow.Build(), glowMaterial);

    // The player stands in the middle of the room, facing the window; the door is behind.
    refs.player = BuildPlayer(engine, {0.9f, 0.f, -0.2f}, 0.f);
    // Back on the floor under the ceiling, not into it.
    FallToVoidReset& fall = AddFallRecovery(refs.player, nullptr);
    fall.resetYPosition = 1.f;
    fall.d_ResetPlayer = refs.player.root->transform().position() + Vec3{0, fall.resetYPosition, 0};
    refs.controls = BuildPlayerControls(engine, refs.player);
    FreeLookCamera& rig = *refs.controls.rig;
    // A small room: close orbits, and the walls stop the camera.
    rig.orbits = {{{2.3f, 1.6f}, {1.6f, 2.2f}, {1.0f, 1.9f}}};
    rig.yAxis.value = 0.85f;
    StopCameraAtWalls(engine, rig);
    rig.Snap();
    refs.world = AddRumahWorld(engine, refs);
    return refs;
}

}  // namespace narik
