// The eight-hour sleep: 481 minutes announced in one frame to the street's real listeners (the
// clock card, the day-night light, the dusk and dawn schedules with the city's lamps, the rain).
// Goal: under 1 ms for all of them together.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BenchDir.h"
#include "core/StoreKeys.h"
#include "platform/app/CommandLine.h"
#include "platform/app/PlatformServices.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameScenes.h"
#include "scenes/kota/ClockHud.h"
#include "scenes/kota/KotaScene.h"
#include "world/WorldTime.h"

namespace {

using namespace narik;

// The street built as the game builds it, with its clock card, standing at 23:00.
struct Street {
    narik::bench::BenchDir dir{"narik-world-bench"};
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(1);
    KotaRefs refs;
    int announced = 0;

    Street() {
        AppOptions options;
        options.headless = true;
        options.dataDir = dir.path.string();
        InstallPlatformServices(*engine, options);
        InstallNullRenderer(*engine);
        engine->services()
            .Provide<KeyValueStore>(KeyValueStore::Open(dir.path))
            .SetString(keys::kSavedTime, "22:59:00");
        RegisterGameScenes(*engine);
        refs = BuildKota(*engine);
        Canvas& hud = Canvas::Create(*engine, "Hud");
        BuildClockHud(*engine, *hud.GetComponent<RectTransform>(), *refs.world.clock);
        refs.world.clock->WorldTimeChanged.Subscribe([this](WorldTime&, TimeSpan) { ++announced; });
        engine->Frame(1.f / 60);
    }
};

void BM_SleepEightHoursAnnouncements(benchmark::State& state) {
    Street street;
    WorldTime& clock = *street.refs.world.clock;
    for (auto _ : state) {
        const TimeSpan from = clock.currentTime;
        clock.currentTime = from + TimeSpan::FromHours(8);
        clock.CheckAndInvokeSchedules(from, clock.currentTime);
    }
    state.counters["events_per_sleep"] =
        benchmark::Counter(static_cast<double>(street.announced) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SleepEightHoursAnnouncements)->Unit(benchmark::kMicrosecond);

// The whole of AddHours(8): the announcements and the save with its flush to the file.
void BM_SleepEightHoursWithSave(benchmark::State& state) {
    Street street;
    WorldTime& clock = *street.refs.world.clock;
    for (auto _ : state) clock.AddHours(8);
}
BENCHMARK(BM_SleepEightHoursWithSave)->Unit(benchmark::kMicrosecond);

}  // namespace
