// In and out of the room, as the door takes a player: the room is built, then the street again
// from its layout and navigation mesh prepared in the background. Counters: the resident memory
// once the street stands again after the last visit, how far that is above the street's first
// load (goal: under 5 %, the soak's limit), and the resident memory inside the room.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BenchDir.h"
#include "platform/app/CommandLine.h"
#include "platform/app/PlatformServices.h"
#include "platform/app/RunReport.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/store/KeyValueStore.h"
#include "scenes/GameScenes.h"

namespace {

using namespace narik;

constexpr float kFrame = 1.f / 60;
constexpr int kSettleFrames = 120;  // two seconds of the scene once it stands

// The game headless as the autopilot runs it, on the navigation mesh baked beside the game.
struct Game {
    narik::bench::BenchDir dir{"narik-room-bench"};
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(1);
    std::string wanted;

    Game() {
        AppOptions options;
        options.headless = true;
        options.dataDir = dir.path.string();
        options.bakedDataDir = NARIK_BAKED_DATA;
        engine->services().Provide<KeyValueStore>(KeyValueStore::Open(dir.path));
        InstallPlatformServices(*engine, options);
        InstallNullRenderer(*engine);
        RegisterGameScenes(*engine);
        // Asked for inside a frame, as the door's button asks for it.
        engine->AddStageHandler(FrameStage::Input, [this] {
            if (!wanted.empty()) engine->LoadSceneAsync(std::exchange(wanted, {}));
        });
        engine->LoadScene("Kota");
        Settle();
    }
    void Settle() {
        for (int i = 0; i < kSettleFrames; ++i) engine->Frame(kFrame);
    }
    void GoTo(const std::string& scene) {
        wanted = scene;
        while (engine->activeSceneName() != scene) {
            engine->WaitForScenePreparations();
            engine->Frame(kFrame);
        }
        Settle();
    }
};

void BM_RoomVisit(benchmark::State& state) {
    Game game;
    const double firstStreet = RunReport::RssMb();
    double room = 0.0;
    for (auto _ : state) {
        game.GoTo("Rumah");
        room = RunReport::RssMb();
        game.GoTo("Kota");
    }
    const double street = RunReport::RssMb();
    state.counters["first_street_mb"] = firstStreet;
    state.counters["street_after_mb"] = street;
    state.counters["growth_pct"] = 100.0 * (street - firstStreet) / firstStreet;
    state.counters["room_mb"] = room;
}
BENCHMARK(BM_RoomVisit)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
