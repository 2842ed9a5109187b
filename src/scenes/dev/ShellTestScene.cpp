/*
 * Sets up a menu scene and a city street scene that lead to each other by name. The street is made
 * in two halves: PrepareStreet generates the layout and navigation mesh without touching the
 * engine, and its result travels in a std::any to BuildStreet, which creates the objects and hands
 * the mesh to the NavMesh service. If that payload does not arrive, BuildStreet generates the
 * layout itself and goes without new navigation data.
 */
#include "scenes/dev/ShellTestScene.h"

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/AudioSetup.h"
#include "scenes/city/CityLayout.h"
#include "scenes/kota/LayoutNavGeometry.h"
#include "scenes/menu/LoadingScreen.h"
#include "scenes/menu/MenuShell.h"
#include "scenes/menu/PauseScreen.h"
#include "ui/Widgets.h"

namespace narik {

using namespace ui;

namespace {

// Used both to register the scenes and as the targets of the menu and pause buttons, so the two
// uses cannot drift apart.
constexpr const char* kMenuScene = "ShellMenu";
constexpr const char* kStreetScene = "ShellStreet";
// Shared by PrepareStreet and the fallback in BuildStreet, so both ask for the same city.
constexpr std::uint64_t kCitySeed = 20261223;

// What the background half of the street hands to the main thread.
struct PreparedStreet {
    // Const and shared, so BuildStreet takes over the pointer without copying the city.
    std::shared_ptr<const city::CityLayout> layout;
    // Shared: std::any holds copyable values only; the mesh itself moves into the service.
    std::shared_ptr<std::unique_ptr<NavMeshData>> navMesh = std::make_shared<std::unique_ptr<NavMeshData>>();
};

void Camera2D(Engine& e, Color background) {
    GameObject& cam = e.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    auto& camera = cam.AddComponent<Camera>();
    camera.clearFlags = CameraClear::SolidColor;
    camera.backgroundColor = background;
}

void BuildMenu(Engine& e) {
    CreateSceneLoader(e);
    CreateAudioManager(e);
    Camera2D(e, kNight);
    Canvas& canvas = Canvas::Create(e, "MenuCanvas");
    RectTransform& root = *canvas.GetComponent<RectTransform>();
    RectTransform& title = Place(e, "Judul", root, {0.5f, 1}, {0, -120}, {1400, 170});
    Label(e, title, std::string(kIconMotorcycle) + "  NARIK", 140, Color::White(), TextAnchor::MiddleCenter,
          FontStyle::Bold);
    RectTransform& sub = Place(e, "Sub", root, {0.5f, 1}, {0, -290}, {1400, 60});
    Label(e, sub, "Ojek daring keliling kota", 40, kAppSoft, TextAnchor::MiddleCenter);
    // The buttons need the shell, so it is created before them.
    MenuShell shell = CreateMenuShell(e);
    CreateMenuButtons(e, root, shell, kStreetScene);
}

std::any PrepareStreet(ScenePreparation& p, const std::filesystem::path& navCache) {
    PreparedStreet street;
    street.layout = std::make_shared<const city::CityLayout>(city::Generate(kCitySeed));
    p.Report(0.15f);
    NavGeometry geometry = NavGeometryFromLayout(*street.layout);
    p.Report(0.2f);
    // Layout and geometry account for progress up to 0.2; the mesh build reports the rest itself
    // through this atomic while it runs.
    std::atomic<float>& nav = p.Section(1.f);
    *street.navMesh = NavMeshBuilder::BuildOrLoad(geometry, {}, navCache, &nav);
    p.Report(1.f);
    return street;
}

void BuildStreet(Engine& e, std::any& payload) {
    CreateSceneLoader(e);
    CreateAudioManager(e);
    // The pointer form of any_cast gives null for an empty or different payload where the
    // reference form would throw, and that null selects the fallback.
    auto* street = std::any_cast<PreparedStreet>(&payload);
    std::shared_ptr<const city::CityLayout> layout =
        street ? street->layout : std::make_shared<const city::CityLayout>(city::Generate(kCitySeed));

    MeshBuilder ground("Kota");
    for (const city::GroundTile& t : layout->groundTiles)
        ground.Box({(t.rect.minX + t.rect.maxX) / 2, t.top - 0.25f, (t.rect.minZ + t.rect.maxZ) / 2},
                   {t.rect.Width(), 0.5f, t.rect.Depth()}, Color::Hex(0x9CC48A));
    // Road boxes stand on y = 0 and reach up to r.top. The 0.02 minimum keeps a piece with top 0
    // from having no thickness: it then spans -0.01 to 0.01.
    for (const city::RoadPiece& r : layout->roadPieces)
        ground.Box({(r.rect.minX + r.rect.maxX) / 2, r.top / 2, (r.rect.minZ + r.rect.maxZ) / 2},
                   {r.rect.Width(), std::max(r.top, 0.02f), r.rect.Depth()},
                   r.kind == city::SurfaceKind::Carriageway ? Color::Hex(0x3A3F44) : Color::Hex(0xCFC8B8));
    for (const city::Building& b : layout->buildings)
        ground.Box({(b.footprint.minX + b.footprint.maxX) / 2, b.height / 2,
                    (b.footprint.minZ + b.footprint.maxZ) / 2},
                   {b.footprint.Width(), b.height, b.footprint.Depth()}, b.wall);
    GameObject& city = e.CreateObject("Kota");
    city.AddComponent<MeshRenderer>(ground.Build(), Material::Create("Kota", Color::White()));

    GameObject& sun = e.CreateObject("Matahari");
    sun.transform().SetRotation(Quat::Euler(50.f, 40.f, 0));
    sun.AddComponent<Light>(LightType::Directional);
    GameObject& cam = e.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    // Looks at the player's start from 60 m and 90 m back and 70 m up. That direction is about 34
    // degrees round and 33 down, close to the rotation below, so change the offset and the angles
    // together.
    cam.transform().SetPosition(
        {layout->playerStart.position.x - 60, 70, layout->playerStart.position.z - 90});
    cam.transform().SetRotation(Quat::Euler(32.f, 35.f, 0));
    auto& camera = cam.AddComponent<Camera>();
    camera.clearFlags = CameraClear::SolidColor;
    camera.backgroundColor = Color::Hex(0x8FD0EA);

    // Needs the service, a payload and a mesh inside it. The move empties the payload's pointer,
    // so the same payload cannot supply the mesh twice.
    if (NavMesh* navMesh = e.service<NavMesh>(); navMesh && street && *street->navMesh)
        navMesh->SetData(std::move(*street->navMesh));  // cut in the background

    Canvas& canvas = Canvas::Create(e, "HudCanvas");
    canvas.sortingOrder = 10;
    CreatePauseControls(e, *canvas.GetComponent<RectTransform>(),
                        {.menuScene = kMenuScene, .cinetouch = nullptr});
}

}  // namespace

void RegisterShellTestScenes(Engine& engine) {
    engine.RegisterScene(kMenuScene, BuildMenu);
    NavMesh* navMesh = engine.service<NavMesh>();
    // Read once at registration, so the NavMesh service must be installed before this call or the
    // path stays empty. The lambda copies the path because it runs after this function has
    // returned.
    std::filesystem::path navCache = navMesh ? navMesh->cacheDirectory() : std::filesystem::path();
    engine.RegisterScene(
        kStreetScene, [navCache](ScenePreparation& p) { return PrepareStreet(p, navCache); }, BuildStreet);
}

}  // namespace narik
