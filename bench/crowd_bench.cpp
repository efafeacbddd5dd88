// Crowd costs: laying out a crowd of 10,000 members, and frames of two crowds of 5,000 fighting
// to the end (trigger contacts, one-for-one deaths, the fight step of both leaders).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "alloc_counter.h"
#include "match/collegue.h"
#include "match/level_controller.h"
#include "match/player_controller.h"
#include "match/register_types.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/data/reflect.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/text_label.h"
#include "platform/tween/tween_system.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kPlayerLayer = 8;
constexpr int kOpponentLayer = 18;

// Writes an authored field through its registered declaration, as the scene loader does.
void SetAuthored(engine::Component& component, std::string_view field, float value) {
    const engine::TypeInfo* type = engine::TypeRegistry::get().typeOf(component);
    *static_cast<float*>(type->findField(field)->address(type->cast(&component))) = value;
}

// A level with two leaders 20 units apart, each with `members` members in the sunflower
// formation (spacing 0.25, step 0.5 rad), after the finish line.
struct Match {
    explicit Match(int members, bool colliders) {
        engine::Log::setConsoleEnabled(false);
        RegisterMatchTypes();
        world.addSystem(&tweens);
        physics.setLayerCollision(kPlayerLayer, kPlayerLayer, false);
        physics.setLayerCollision(kOpponentLayer, kOpponentLayer, false);
        level = world.CreateGameObject("LevelController")->AddComponent<LevelController>();
        level->PlayerController = leader("Player", true, -10.f, members, colliders);
        level->AIController = leader("Opponent", false, 10.f, members, colliders);
        level->IsReachedToEnd = true;
        // The colliders take their trigger flag and radius now, as the members of a level have
        // them from their template before they join, not in the fight's first frame.
        physics.SyncTransforms();
        world.Step(kFrame);  // Starts run
    }
    ~Match() {
        world.Clear();
        world.removeSystem(&tweens);
    }

    PlayerController* leader(const char* label, bool isPlayer, float x, int members, bool colliders) {
        engine::GameObject* object = world.CreateGameObject(label);
        object->transform().setPosition({x, 0.f, 0.f});
        auto* leader = object->AddComponent<PlayerController>();
        leader->IsPlayer = isPlayer;
        SetAuthored(*leader, "DistanceFator", 0.25f);
        SetAuthored(*leader, "Radius", 0.5f);
        leader->CountText = world.CreateGameObject("Count")->AddComponent<engine::TextLabel>();
        leader->AllCollegues.reserve(static_cast<size_t>(members));
        for (int i = 0; i < members; ++i) {
            engine::GameObject* member = world.CreateGameObject("Member", &object->transform());
            const float r = std::sqrt(static_cast<float>(i)) * 0.25f;
            member->transform().setLocalPosition({r * std::cos(0.5f * i), 0.f, r * std::sin(0.5f * i)});
            member->setLayer(isPlayer ? kPlayerLayer : kOpponentLayer);
            member->AddComponent<Collegue>()->Name = label;
            if (colliders) {
                auto* sphere = member->AddComponent<engine::SphereCollider>();
                sphere->isTrigger = true;
                sphere->radius = 0.25f;
                member->AddComponent<engine::Rigidbody>()->isKinematic = true;
            }
            leader->AllCollegues.push_back(member);
        }
        return leader;
    }

    engine::World world;
    engine::TweenSystem tweens{16384};
    engine::PhysicsWorld physics{world};
    LevelController* level = nullptr;
};

void BM_FormatCollegues(benchmark::State& state) {
    const int members = 10000;
    Match match(members, false);
    match.level->IsReachedToEnd = state.range(0) != 0;
    PlayerController& crowd = *match.level->PlayerController;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = bench::allocationCount();
        crowd.FormatCollegues();
        allocations += bench::allocationCount() - before;
        state.PauseTiming();
        match.tweens.Clear();
        match.world.Step(kFrame);  // ended tweens go back to the pool in the tween phase
        state.ResumeTiming();
    }
    state.counters["ns_per_member"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * members,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_call"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
// 0: on the track (width limit applies), 1: after the finish line (full spiral).
BENCHMARK(BM_FormatCollegues)->ArgName("reached_end")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One iteration plays a whole fight (building the crowds is timed apart, as spawn_s); the time
// per frame and the frames per second are over the fight's frames. The crowd-fight workload's
// reference model puts the first death at frame 1 and the end at frame 222 for 5,000 a side;
// the game's fight reads the other crowd's front after it has moved this frame, which may shift
// the end by a frame. The summary line follows the workload's output format.
void BM_CrowdFightFrame(benchmark::State& state) {
    const int members = static_cast<int>(state.range(0));
    engine::Time::setFixedDeltaTime(kFrame);
    int frames = 0;
    int firstDeathFrame = 0;
    size_t playerSurvivors = 0;
    size_t opponentSurvivors = 0;
    double spawnSeconds = 0.0;
    double fightSeconds = 0.0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const auto spawnStart = std::chrono::steady_clock::now();
        Match match(members, true);
        spawnSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - spawnStart).count();
        PlayerController& player = *match.level->PlayerController;
        PlayerController& opponent = *match.level->AIController;
        player.StartAttacking();
        opponent.StartAttacking();
        frames = 0;
        firstDeathFrame = 0;
        const uint64_t before = bench::allocationCount();
        const auto start = std::chrono::steady_clock::now();
        while (!player.AllCollegues.empty() && !opponent.AllCollegues.empty() && frames < 600) {
            match.world.Step(kFrame);
            ++frames;
            if (firstDeathFrame == 0 && player.AllCollegues.size() < static_cast<size_t>(members))
                firstDeathFrame = frames;
        }
        fightSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(fightSeconds);
        allocations = bench::allocationCount() - before;
        playerSurvivors = player.AllCollegues.size();
        opponentSurvivors = opponent.AllCollegues.size();
    }
    engine::Time::setFixedDeltaTime(0.02f);
    std::fprintf(stderr, "laneclash N=%d frames=%d wall_s=%.3f fps=%.1f survivors=%zu/%zu spawn_s=%.3f\n",
                 members, frames, fightSeconds, fightSeconds > 0.0 ? frames / fightSeconds : 0.0,
                 playerSurvivors, opponentSurvivors, spawnSeconds);
    state.counters["frames"] = frames;
    state.counters["first_death_frame"] = firstDeathFrame;
    state.counters["survivors"] = static_cast<double>(playerSurvivors + opponentSurvivors);
    state.counters["spawn_s"] = spawnSeconds;
    state.counters["s_per_frame"] =
        benchmark::Counter(static_cast<double>(frames) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["fps"] = benchmark::Counter(
        static_cast<double>(frames) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs_per_frame"] = frames > 0 ? static_cast<double>(allocations) / frames : 0.0;
}
BENCHMARK(BM_CrowdFightFrame)->Arg(5000)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
