// Frame cost of the core loop: N objects, each with one Update script.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {

class Spinner : public engine::Script {
public:
    void Update() override { angle += engine::Time::deltaTime() * 90.f; }
    float angle = 0.f;
};

void BM_FrameWithUpdateScripts(benchmark::State& state) {
    engine::Log::setConsoleEnabled(false);
    engine::World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) world.CreateGameObject("o")->AddComponent<Spinner>();
    for (int i = 0; i < 5; ++i) world.Step(0.02f);  // Starts run, lists settle.

    const uint64_t before = bench::allocationCount();
    for (auto _ : state) world.Step(0.02f);
    const uint64_t allocations = bench::allocationCount() - before;

    state.counters["ns_per_script"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWithUpdateScripts)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
