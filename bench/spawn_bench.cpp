// Spawning a crowd's members in their thousands: a positive gate with the authored maximum
// quantity (10,000) on the shipped game scene. Reports the spawn call itself and the frame that
// follows (the new members' first Start, formation tweens and physics), in milliseconds.
#include <benchmark/benchmark.h>

#include <chrono>

#include "game_run.h"
#include "match/level_controller.h"
#include "match/player_controller.h"
#include "platform/data/reflect.h"
#include "platform/data/scene_manager.h"

namespace {

void BM_SpawnMembers(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    double spawnSeconds = 0.0;
    double frameSeconds = 0.0;
    for (auto _ : state) {
        GameRun run;
        if (!engine::SceneManager::LoadSceneNow(0).ok()) {
            state.SkipWithError("the game scene did not load");
            return;
        }
        run.world.Step(1.f / 60.f);
        PlayerController* leader = LevelController::Instance->PlayerController.get();
        const auto start = std::chrono::steady_clock::now();
        leader->IntantiateCollegues2(count);
        const auto spawned = std::chrono::steady_clock::now();
        run.world.Step(1.f / 60.f);
        const auto stepped = std::chrono::steady_clock::now();
        spawnSeconds = std::chrono::duration<double>(spawned - start).count();
        frameSeconds = std::chrono::duration<double>(stepped - spawned).count();
        state.SetIterationTime(spawnSeconds + frameSeconds);
    }
    state.counters["spawn_ms"] = spawnSeconds * 1e3;
    state.counters["next_frame_ms"] = frameSeconds * 1e3;
    state.counters["per_member_us"] = spawnSeconds * 1e6 / count;
}
BENCHMARK(BM_SpawnMembers)
    ->Arg(1000)
    ->Arg(engine::kMaxAuthoredCount)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
