// The game on a shipped level, headless, on the engine systems of a real run: the --autoplay bot
// plays level 2 of the game scene through the pointer path (running, aiming, throwing, the final
// fight) at 60 frames a second of game time. Reports the frame time's mean, 99th percentile and
// maximum over the match. Also the cost of loading the game scene with every level.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "flow/match_autoplay.h"
#include "game_run.h"
#include "game_types.h"
#include "persistence/game_manager.h"
#include "persistence/save_keys.h"
#include "persistence/save_load.h"
#include "platform/app/engine_systems.h"
#include "platform/app/register_engine_types.h"
#include "platform/core/allocation_counter.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/data/data_folder.h"
#include "platform/data/data_layer.h"
#include "platform/data/preferences.h"
#include "platform/data/scene_manager.h"
#include "platform/physics/physics_world.h"
#include "platform/services/services.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

void BM_LevelFrame(benchmark::State& state) {
    std::vector<double> frames;
    frames.reserve(20000);
    for (auto _ : state) {
        GameRun run;
        SaveLoad::Save(SaveKeys::_level.Key, 2);
        const engine::SceneLoadResult loaded = engine::SceneManager::LoadSceneNow(0);
        if (!loaded.ok()) {
            state.SkipWithError(loaded.errors.text().c_str());
            return;
        }
        MatchAutoplay bot;
        frames.clear();
        for (uint64_t frame = 0; frame < 20000 && !bot.finished(); ++frame) {
            bot.beforeFrame(frame, run.systems->script);
            const auto start = std::chrono::steady_clock::now();
            run.world.Step(kFrame);
            frames.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        state.SetIterationTime(std::accumulate(frames.begin(), frames.end(), 0.0));
    }
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    const double mean =
        std::accumulate(frames.begin(), frames.end(), 0.0) / static_cast<double>(frames.size());
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["mean_us"] = mean * 1e6;
    state.counters["p99_us"] = sorted[sorted.size() * 99 / 100] * 1e6;
    state.counters["max_us"] = sorted.back() * 1e6;
}
BENCHMARK(BM_LevelFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The objects and components under `t`, itself included.
void countTree(const engine::Transform& t, double& objects, double& components) {
    objects += 1;
    components += static_cast<double>(t.gameObject().components().size());
    for (const engine::Transform* child : t.children()) countTree(*child, objects, components);
}

// Loading the game scene (every level in it) as a level start does, unloading untimed. The
// counters give what one load makes, so a change of content can be told from a change of cost.
void BM_LoadGameScene(benchmark::State& state) {
    GameRun run;
    double objects = 0, components = 0, allocations = 0;
    for (auto _ : state) {
        const uint64_t allocationsBefore = engine::AllocationCount();
        const engine::SceneLoadResult loaded = engine::SceneManager::LoadSceneNow(0);
        allocations = static_cast<double>(engine::AllocationCount() - allocationsBefore);
        if (!loaded.ok()) {
            state.SkipWithError(loaded.errors.text().c_str());
            return;
        }
        state.PauseTiming();
        std::vector<engine::GameObject*> roots;
        loaded.scene->GetRootGameObjects(roots);
        objects = components = 0;
        for (const engine::GameObject* root : roots) countTree(root->transform(), objects, components);
        run.world.DestroySceneNow(loaded.scene);
        run.world.Step(kFrame);
        state.ResumeTiming();
    }
    state.counters["objects"] = objects;
    state.counters["components"] = components;
    state.counters["allocations"] = allocations;  // Of the last load.
}
BENCHMARK(BM_LoadGameScene)->Unit(benchmark::kMillisecond);

}  // namespace
