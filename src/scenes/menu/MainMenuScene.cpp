/*
 * Builds the main menu scene in two layers: a 3D street corner and, over it, a canvas with the
 * menu card and three hidden information panels. BuildMainMenu runs both steps, connects each
 * button to a simple default action and returns pointers to the parts. Those pointers don't own
 * anything; the objects are created through the engine. WireMainMenu later uses them to swap the
 * default actions and two of the panels for the full versions, so the menu also works before that
 * step.
 */
#include "scenes/menu/MainMenuScene.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scenes/city/Palette.h"
#include "scenes/city/models/BuildingModels.h"
#include "scenes/city/models/CityChunks.h"
#include "scenes/city/models/PropModels.h"
#include "scenes/templates/MotorcycleTemplate.h"
#include "ui/Widgets.h"

namespace narik {

namespace {

using ui::kApp;
using ui::kInk;
using ui::kWarm;
const Color kMenuCard{1.f, 0.98f, 0.94f, 0.92f};  // warm, and the street shows through

// The corner: an avenue, its pavement and a row of shophouses seen from the kerb.
void BuildCorner(Engine& engine) {
    city::CityMaterials materials = city::CityMaterials::Create();
    // Everything static is gathered here first. The models add to the body, glass and glow parts,
    // and each part becomes one mesh with its own material further down, so the whole corner needs
    // three renderers.
    city::ModelParts parts;
    parts.body.Plane({0, -0.02f, 0}, {200.f, 200.f}, 4, 4, Color::Hex(0x9CB866));
    parts.body.Box({0, -0.1f, -4.f}, {120.f, 0.22f, 9.f}, Color::Hex(0x3B3D42));
    // Lane dashes 3 long with gaps of 4. Starting at -58 and stepping by 7 gives 17 of them, the
    // last at 54.
    for (float x = -58.f; x < 58.f; x += 7.f)
        parts.body.Box({x, 0.015f, -4.f}, {3.f, 0.01f, 0.14f}, Color::Hex(0xE3E0D6));
    // Centred on y = 0 and 0.3 high, the pavement has its top at 0.15, which is the height the
    // props below are placed at.
    parts.body.Box({0, 0.0f, 1.75f}, {120.f, 0.3f, 2.5f}, Color::Hex(0xC4BCAD));
    // Kerb stones in alternating colours. For negative odd x the remainder is -1, which still
    // counts as true, so the pattern runs on unbroken through zero.
    for (float x = -60.f; x < 60.f; x += 1.f)
        parts.body.Box({x + 0.5f, 0.07f, 0.5f}, {1.f, 0.2f, 0.24f},
                       static_cast<int>(x) % 2 ? Color::Hex(0x222226) : Color::Hex(0xE6E2D8));
    GameObject& ground = engine.CreateObject("Jalan");
    // Being 1 thick and centred at -0.5, the collider has its top face at y = 0.
    ground.AddComponent<BoxCollider>(Vec3{120.f, 1.f, 40.f}, Vec3{0, -0.5f, 0});
    city::Building ruko;
    float x = -26.f;
    // Lays buildings side by side until x reaches 30. Widths alternate between 8.4 and 12.6, so x
    // goes -26, -17.6, -5, 3.4, 16, 24.4 and ends at 37: six buildings, the third being the
    // Warteg. The one Building object is reused, so a field that isn't set in the loop carries
    // over to the next.
    for (int i = 0; x < 30.f; ++i) {
        ruko.id = i * 5 + 3;
        ruko.kind = i == 2 ? city::BuildingKind::Warteg : city::BuildingKind::Ruko;
        ruko.units = 2 + i % 2;
        const float width = 4.2f * static_cast<float>(ruko.units);
        // The footprint is 0.2 narrower than the step, which leaves a thin gap between neighbours.
        ruko.footprint = {x, 3.f, x + width - 0.2f, 15.f};
        // Three storeys where i % 3 is 1, otherwise two; buildings 1 and 4 are therefore 10.2 high
        // and the others 6.8.
        ruko.storeys = 2 + (i % 3 == 1);
        ruko.height = 3.4f * static_cast<float>(ruko.storeys);
        ruko.yaw = 180.f;
        // The remainder keeps the index inside the palette however many buildings the row holds.
        ruko.wall = city::palette::kWalls[static_cast<std::size_t>(i) % city::palette::kWalls.size()];
        ruko.roof = city::palette::kTiles[static_cast<std::size_t>(i) % city::palette::kTiles.size()];
        ruko.roofKind = i % 2 ? city::RoofKind::Tiled : city::RoofKind::Flat;
        city::AddBuildingModel(parts, ruko);
        x += width;
    }
    for (float px : {-14.f, 6.f})
        city::AddPropModel(parts, {city::PropKind::PalmTree, {px, 0.15f, 1.6f}, 0.f, {}});
    city::AddPropModel(parts, {city::PropKind::StreetLamp, {-3.f, 0.15f, 0.9f}, 180.f, {}});
    city::AddPropModel(parts, {city::PropKind::ParkedMotorbike, {9.f, 0.15f, 2.2f}, 160.f, {}});
    city::AddPropModel(parts, {city::PropKind::ParkedMotorbike, {10.2f, 0.15f, 2.3f}, 165.f, {}});
    GameObject& model = engine.CreateObject("Sudut Jalan");
    model.AddComponent<MeshRenderer>(parts.body.Build(), materials.body);
    engine.CreateObject("Sudut Jalan Kaca").AddComponent<MeshRenderer>(parts.glass.Build(), materials.glass);
    engine.CreateObject("Sudut Jalan Lampu").AddComponent<MeshRenderer>(parts.glow.Build(), materials.glow);

    // The scooter on its stand by the kerb, held still.
    MotorcycleParts motor = BuildMotorcycle(engine, {1.8f, 0.f, -1.2f}, 115.f);
    // A kinematic body isn't moved by gravity or contacts, so the scooter keeps the pose it is
    // given here.
    if (motor.body) motor.body->SetIsKinematic(true);

    GameObject& sun = engine.CreateObject("Matahari");
    sun.transform().SetRotation(Quat::Euler(18.f, 300.f, 0));
    auto& light = sun.AddComponent<Light>(LightType::Directional, Color{1.f, 0.78f, 0.52f}, 1.15f);
    // The sky, fog and ambient light need the RenderSettings service; without it the scene is
    // still built, with the directional light alone.
    if (auto* settings = engine.service<RenderSettings>()) {
        auto sky = Material::Create("LangitSore", Color::White(), ShaderKind::Sky);
        sky->skyColor = Color::Hex(0x4A78C2);
        sky->horizonColor = Color::Hex(0xF6B27A);
        sky->SetColor("_Tint", {0.55f, 0.5f, 0.46f, 1});
        settings->skybox = sky;
        settings->sun = light.RefAs<Light>();
        settings->ambientIntensity = 0.85f;
        settings->fog = true;
        settings->fogStartDistance = 40.f;
        settings->fogEndDistance = 160.f;
    }
    GameObject& cam = engine.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    // The eye is on the road, which spans z from -8.5 to 0.5, and looks across it towards the
    // shophouses that begin at z = 3.
    cam.transform().SetPosition({-3.2f, 1.6f, -6.2f});
    cam.transform().LookAt({2.8f, 1.4f, 2.f});
    cam.AddComponent<Camera>().fieldOfView = 50.f;
}

// The shell's screens and the menu card share one set of widget builders.
using ui::Fill;
using ui::Label;
using ui::Place;

// Anchored to the top centre of its parent, so y is negative and grows more negative down the
// card.
Button& MenuButton(Engine& e, RectTransform& parent, const std::string& name, float y,
                   const std::string& caption, Color color) {
    RectTransform& rt = Place(e, name, parent, {0.5f, 1.f}, {0, y}, {460, 96});
    Fill(rt, color, 24, true).shadow.offset = {0, -4};
    Button& b = rt.gameObject().AddComponent<Button>();
    Label(e, rt, caption, 36, Color::White(), TextAnchor::MiddleCenter, FontStyle::Bold);
    return b;
}

// A card in the middle of the screen with a title, lines of text and a close button; hidden.
GameObject& InfoPanel(Engine& e, RectTransform& root, const std::string& name, const std::string& title,
                      const std::string& body) {
    RectTransform& shade = RectTransform::Create(e, name, &root);
    shade.Stretch();
    Fill(shade, Color{0.08f, 0.1f, 0.12f, 0.55f}, 0, false);
    RectTransform& card = Place(e, "Kartu", shade, {0.5f, 0.5f}, {0, 0}, {900, 620});
    Fill(card, kMenuCard, 32, true);
    RectTransform& head = Place(e, "Judul", card, {0.5f, 1.f}, {0, -70}, {800, 80});
    Label(e, head, title, 52, kInk, TextAnchor::MiddleCenter, FontStyle::Bold);
    RectTransform& text = Place(e, "Isi", card, {0.5f, 0.5f}, {0, 10}, {780, 300});
    Label(e, text, body, 32, kInk, TextAnchor::MiddleCenter, FontStyle::Normal);
    Button& close = MenuButton(e, card, "TombolTutup", -520, "Tutup", kApp);
    // The listener keeps a pointer to the panel's object, not to the local reference. The button
    // is inside that panel, so hiding the panel hides the button too.
    GameObject* panel = &shade.gameObject();
    close.onClick.AddListener([panel] { panel->SetActive(false); });
    panel->SetActive(false);
    return *panel;
}

}  // namespace

// The engine must outlive the returned pointers and the listeners, which hold a plain pointer to
// it.
MainMenuRefs BuildMainMenu(Engine& engine) {
    MainMenuRefs refs;
    BuildCorner(engine);
    UiSystem::Ensure(engine);
    Canvas& canvas = Canvas::Create(engine, "MenuUtama");
    refs.canvas = &canvas.gameObject();
    RectTransform& root = *canvas.GetComponent<RectTransform>();

    RectTransform& panel = Place(engine, "PanelMenu", root, {0.f, 0.5f}, {90, 0}, {620, 940});
    Fill(panel, kMenuCard, 40, true);
    RectTransform& title = Place(engine, "Judul", panel, {0.5f, 1.f}, {0, -80}, {560, 130});
    Label(engine, title, "Narik", 112, kApp, TextAnchor::MiddleCenter, FontStyle::Bold);
    RectTransform& tagline = Place(engine, "Slogan", panel, {0.5f, 1.f}, {0, -200}, {560, 60});
    Label(engine, tagline, "Ojek online keliling kota", 34, kInk, TextAnchor::MiddleCenter,
          FontStyle::Normal);
    RectTransform& stripe = Place(engine, "Garis", panel, {0.5f, 1.f}, {0, -262}, {120, 8});
    Fill(stripe, kWarm, 4, false);

    // A step of 120 with buttons 96 high leaves 24 between them.
    refs.play = &MenuButton(engine, panel, "TombolMain", -300, "Main", kWarm);
    refs.settings = &MenuButton(engine, panel, "TombolPengaturan", -420, "Pengaturan", kApp);
    refs.feedback = &MenuButton(engine, panel, "TombolMasukan", -540, "Masukan", kApp);
    refs.credits = &MenuButton(engine, panel, "TombolKredit", -660, "Kredit", kApp);
    refs.quit = &MenuButton(engine, panel, "TombolKeluar", -780, "Keluar", ui::kIdle);

    // These are made after the menu card on the same canvas, so that an open one covers it.
    refs.settingsPanel = &InfoPanel(engine, root, "PanelPengaturan", "Pengaturan",
                                    "Musik, efek suara dan kepekaan kamera\nakan diatur di sini.");
    refs.feedbackPanel =
        &InfoPanel(engine, root, "PanelMasukan", "Masukan", "Ceritakan pengalamanmu narik di kota ini.");
    refs.creditsPanel = &InfoPanel(
        engine, root, "PanelKredit", "Kredit",
        "Narik\nDibuat dengan SDL2, OpenGL, Bullet, Recast/Detour,\nOpenAL Soft, SQLite dan fon Noto Sans.");

    Engine* e = &engine;
    // Default action: loads the scene directly. WireMainMenu clears it before adding its own,
    // otherwise one click would run both.
    refs.play->onClick.AddListener([e] { e->LoadScene("Kota"); });
    refs.quit->onClick.AddListener([e] { e->Quit(); });
    // Pairs each button with the panel it opens. The pointer is copied into the lambda under a new
    // name because a structured binding can't be captured directly before C++20, and the pairs
    // themselves are gone after the loop.
    for (auto [button, target] :
         {std::pair{refs.settings, refs.settingsPanel}, std::pair{refs.feedback, refs.feedbackPanel},
          std::pair{refs.credits, refs.creditsPanel}})
        button->onClick.AddListener([panel = target] { panel->SetActive(true); });
    return refs;
}

}  // namespace narik
