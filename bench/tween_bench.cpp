// Frame cost of tweens, and the allocation-free steady state of starting them.
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// 10,000 members, each with a running out-back move of its local position (back and forth, so
// they stay running for the whole measurement).
void BM_OutBackLocalMoves(benchmark::State& state) {
    engine::Log::setConsoleEnabled(false);
    engine::World world;
    engine::TweenSystem tweens;
    world.addSystem(&tweens);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        engine::Transform& t = world.CreateGameObject("member")->transform();
        const float f = static_cast<float>(i);
        engine::tween::LocalMove(t, {0.01f * f, 0.f, 0.02f * f}, 0.5f)
            .SetEase(engine::Ease::OutBack)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (int i = 0; i < 5; ++i) world.Step(kFrame);

    const uint64_t before = bench::allocationCount();
    for (auto _ : state) world.Step(kFrame);
    const uint64_t allocations = bench::allocationCount() - before;

    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    world.removeSystem(&tweens);
}
BENCHMARK(BM_OutBackLocalMoves)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A steady frame that starts new tweens (formation moves with a completion callback) while
// earlier ones end: once the pool has grown to the number alive at once, nothing is allocated.
void BM_SteadyFrameStartingTweens(benchmark::State& state) {
    engine::Log::setConsoleEnabled(false);
    engine::World world;
    engine::TweenSystem tweens;
    world.addSystem(&tweens);
    std::vector<engine::Transform*> members;
    for (int i = 0; i < 200; ++i) members.push_back(&world.CreateGameObject("member")->transform());
    int completed = 0;
    size_t next = 0;
    auto frame = [&] {
        for (int k = 0; k < 20; ++k) {
            engine::Transform& t = *members[next++ % members.size()];
            engine::tween::LocalMove(t, {1.f, 0.f, 2.f}, 0.5f)
                .SetEase(engine::Ease::OutBack)
                .OnComplete([&completed, k] { completed += k >= 0 ? 1 : 0; });
        }
        world.Step(kFrame);
    };
    for (int i = 0; i < 120; ++i) frame();  // 0.5 s of tweens alive at once: the pool settles.

    const uint64_t before = bench::allocationCount();
    for (auto _ : state) frame();
    const uint64_t allocations = bench::allocationCount() - before;

    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["tweens_alive"] = static_cast<double>(tweens.activeCount());
    if (allocations != 0) state.SkipWithError("starting tweens allocated in a steady frame");
    benchmark::DoNotOptimize(completed);
    world.removeSystem(&tweens);
}
BENCHMARK(BM_SteadyFrameStartingTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
