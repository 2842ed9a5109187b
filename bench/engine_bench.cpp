/*
 * Times one engine frame over 10,000 objects that carry one light component apiece, and reports
 * the rate per component.
 */
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"

namespace narik {
namespace {

// A typical light component: reads its transform and nudges it every frame.
class Spinner : public Component {
  public:
    void Update() override { transform().Rotate({0, time().deltaTime * 10.f, 0}); }
    void FixedUpdate() override { ++steps; }
    int steps = 0;
};

void BM_FrameWith10000Components(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 10000; ++i) {
        GameObject& o = engine.CreateObject("o");
        o.transform().SetPosition({static_cast<float>(i % 100), 0, static_cast<float>(i / 100)});
        o.AddComponent<Spinner>();
    }
    // One frame goes untimed, so that whatever the engine does only once for new components stays
    // out of the measured loop.
    engine.Frame(1.f / 60.f);
    for (auto _ : state) engine.Frame(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameWith10000Components)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace narik
