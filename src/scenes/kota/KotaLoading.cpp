#include "scenes/kota/KotaLoading.h"

#include <atomic>
#include <memory>

#include "platform/engine/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/AudioSetup.h"
#include "scenes/ads/AdObjects.h"
#include "scenes/kota/ClockHud.h"
#include "scenes/menu/LoadingScreen.h"
#include "scenes/menu/PauseScreen.h"
#include "ui/HudLayout.h"

namespace narik {

namespace {

constexpr const char* kMenuScene = "MainMenu";
constexpr int kShellHudOrder = 50;  // over the touch controls, under the phone's pop-ups

// Shares of the background half: the layout is quick, the mesh is most of the work.
constexpr float kLayoutShare = 0.12f;
constexpr float kNavInputShare = 0.18f;

struct PreparedKota {
    std::shared_ptr<const city::CityLayout> layout;
    // Shared, as std::any holds copyable values; the mesh itself moves into the service.
    std::shared_ptr<std::unique_ptr<NavMeshData>> navMesh = std::make_shared<std::unique_ptr<NavMeshData>>();
};

}  // namespace

Engine::ScenePrepare KotaPreparation(Engine& engine, const KotaSettings& settings) {
    const NavMesh* nav = engine.service<NavMesh>();
    // The mesh baked with the game is looked at first, then the data directory's cache.
    NavMeshCaches navCaches = nav ? nav->caches() : NavMeshCaches{};
    std::uint64_t seed = settings.citySeed;
    return [navCaches, seed](ScenePreparation& p) -> std::any {
        PreparedKota kota;
        kota.layout = std::make_shared<const city::CityLayout>(city::Generate(seed));
        p.Report(kLayoutShare);
        NavGeometry geometry = KotaNavGeometry(*kota.layout);
        p.Report(kNavInputShare);
        std::atomic<float>& navProgress = p.Section(1.f);
        *kota.navMesh = NavMeshBuilder::BuildOrLoad(geometry, {}, navCaches, &navProgress);
        p.Report(1.f);
        return kota;
    };
}

KotaRefs BuildPreparedKota(Engine& engine, std::any& prepared, const KotaSettings& settings) {
    CreateSceneLoader(engine);
    CreateAudioManager(engine);
    CreateAdObjects(engine);
    auto* kota = std::any_cast<PreparedKota>(&prepared);
    KotaRefs refs = kota ? BuildKota(engine, kota->layout, settings) : BuildKota(engine, settings);
    NavMesh* nav = engine.service<NavMesh>();
    if (kota && *kota->navMesh && nav) {
        nav->SetData(std::move(*kota->navMesh));
    } else if (nav) {
        Log::Warning("Kota: no navigation mesh came from the background; building it now");
        BuildKotaNavMesh(engine, CollectKotaNavGeometry(engine));
    }
    Canvas& hud = Canvas::Create(engine, "HudShell");
    hud.sortingOrder = kShellHudOrder;
    CreatePauseControls(engine, *hud.GetComponent<RectTransform>(),
                        {.menuScene = kMenuScene,
                         .cinetouch = refs.controls.cinetouch,
                         .buttonPosition = ui::hud::kPausePos});
    if (refs.world.clock) BuildClockHud(engine, *hud.GetComponent<RectTransform>(), *refs.world.clock);
    return refs;
}

}  // namespace narik
