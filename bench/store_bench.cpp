// Cost of one preferences flush on a real file: the frame that carries it pays this.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchDir.h"
#include "platform/store/KeyValueStore.h"

namespace {

void BM_FlushOfChangedKeys(benchmark::State& state) {
    narik::bench::BenchDir dir{"narik-store-bench"};
    auto store = narik::KeyValueStore::Open(dir.path);
    const int keys = static_cast<int>(state.range(0));
    std::vector<std::string> names;
    for (int i = 0; i < keys; ++i) names.push_back("review_customer" + std::to_string(i));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new round number gives each key a value it did not hold at the last flush: key 0 goes
        // from 1 to 2, key 1 from 0.25 to 0.5. This runs with the timer paused, so only Flush is
        // measured.
        ++round;
        for (int i = 0; i < keys; ++i) {
            // The index picks the type, so with 100 keys a flush carries 34 ints, 33 floats and 33
            // strings; with one key it carries a single int.
            if (i % 3 == 0)
                store->SetInt(names[i], round);
            else if (i % 3 == 1)
                store->SetFloat(names[i], static_cast<float>(round) * 0.25f);
            else
                store->SetString(names[i], "Mantap, cepat sampai " + std::to_string(round));
        }
        state.ResumeTiming();
        if (!store->Flush()) state.SkipWithError("flush failed");
    }
    state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_FlushOfChangedKeys)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_OpenAndLoad(benchmark::State& state) {
    narik::bench::BenchDir dir{"narik-store-bench"};
    {
        // The inner block ends this store before the timed loop opens the same directory again.
        auto store = narik::KeyValueStore::Open(dir.path);
        for (int i = 0; i < state.range(0); ++i)
            store->SetString("nama_customer" + std::to_string(i), "Pak Budi");
    }
    for (auto _ : state) benchmark::DoNotOptimize(narik::KeyValueStore::Open(dir.path));
}
BENCHMARK(BM_OpenAndLoad)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
