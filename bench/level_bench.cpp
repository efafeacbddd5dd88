// The game on a shipped level, headless, on the engine systems of a real run: the --autoplay bot
// plays level 2 of the game scene through the pointer path (running, aiming, throwing, the final
// fight) at 60 frames a second of game time, five times over. Reports the frame time's mean, 99th
// percentile and maximum over the plays, and the mean and 99th percentile of each frame's median.
// Also the cost of loading the game scene with every level.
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
// The match is played this many times. With the bot's seed and the frame time fixed, every play
// does the same work frame for frame, so a frame's median over the plays is its own cost, without
// the stalls this machine adds to a few frames of one play or another.
constexpr size_t kPlays = 5;

// One match of level 2 from a fresh load; the time of each frame in seconds.
bool PlayLevel(benchmark::State& state, std::vector<double>& frames) {
    GameRun run;
    SaveLoad::Save(SaveKeys::_level.Key, 2);
    const engine::SceneLoadResult loaded = engine::SceneManager::LoadSceneNow(0);
    if (!loaded.ok()) {
        state.SkipWithError(loaded.errors.text().c_str());
        return false;
    }
    MatchAutoplay bot;
    frames.clear();
    for (uint64_t frame = 0; frame < 20000 && !bot.finished(); ++frame) {
        bot.beforeFrame(frame, run.systems->script);
        const auto start = std::chrono::steady_clock::now();
        run.world.Step(kFrame);
        frames.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return true;
}

double Mean(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

// The value below which 99 % of `values` lie (sorts them).
double Percentile99(std::vector<double>& values) {
    std::sort(values.begin(), values.end());
    return values[values.size() * 99 / 100];
}

// mean_us, p99_us and max_us are over every frame of every play. frame_mean_us and frame_p99_us
// are over the frames' medians: what the match costs frame by frame, the machine's noise aside.
void BM_LevelFrame(benchmark::State& state) {
    std::vector<std::vector<double>> plays(kPlays);
    for (auto& play : plays) play.reserve(20000);
    for (auto _ : state) {
        for (auto& play : plays) {
            if (!PlayLevel(state, play)) return;
            if (play.size() != plays.front().size()) {
                state.SkipWithError("the plays of one match took different numbers of frames");
                return;
            }
        }
        double total = 0;
        for (const auto& play : plays) total += std::accumulate(play.begin(), play.end(), 0.0);
        state.SetIterationTime(total / kPlays);
    }
    const size_t frameCount = plays.front().size();
    std::vector<double> all, medians, sample(kPlays);
    for (size_t f = 0; f < frameCount; ++f) {
        for (size_t p = 0; p < kPlays; ++p) {
            sample[p] = plays[p][f];
            all.push_back(plays[p][f]);
        }
        std::nth_element(sample.begin(), sample.begin() + kPlays / 2, sample.end());
        medians.push_back(sample[kPlays / 2]);
    }
    state.counters["frames"] = static_cast<double>(frameCount);
    state.counters["mean_us"] = Mean(all) * 1e6;
    state.counters["frame_mean_us"] = Mean(medians) * 1e6;
    state.counters["p99_us"] = Percentile99(all) * 1e6;
    state.counters["max_us"] = all.back() * 1e6;  // sorted by Percentile99
    state.counters["frame_p99_us"] = Percentile99(medians) * 1e6;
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
