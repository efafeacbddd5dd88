// Physics costs on engine objects alone (no game code):
//  - the crowd-fight workload: two crowds of N trigger members converge and die one for one,
//    reported as frames per second over the fight;
//  - a steady frame of contacts entering, staying and leaving while tweens run and start, which
//    must allocate nothing.
#include <benchmark/benchmark.h>
#include <bullet/LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "alloc_counter.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/crowd_fight.h"
#include "platform/physics/physics.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"

namespace {

constexpr int kLayerA = crowd_fight::kLayerA;
constexpr int kLayerB = crowd_fight::kLayerB;

// Bullet allocates through its own hooks (plain malloc), which operator new does not see; these
// count them, so the steady-frame check covers the physics library too.
std::atomic<uint64_t> g_bulletAllocations{0};
void* CountingBulletAlloc(size_t size) {
    g_bulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void BulletFree(void* memory) {
    std::free(memory);
}
struct BulletHooks {
    BulletHooks() { btAlignedAllocSetCustom(CountingBulletAlloc, BulletFree); }
} const g_bulletHooks;

uint64_t AllAllocations() {
    return bench::allocationCount() + g_bulletAllocations.load(std::memory_order_relaxed);
}

// One iteration plays a whole fight; spawning is not timed (spawn_s reports it).
void BM_CrowdFight(benchmark::State& state) {
    engine::Log::setConsoleEnabled(false);
    const int n = static_cast<int>(state.range(0));
    engine::Time::setFixedDeltaTime(crowd_fight::kStep);
    double wall = 0.0, spawn = 0.0;
    int frames = 0, firstDeath = 0;
    size_t survivorsA = 0, survivorsB = 0, peakPairs = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const auto spawnStart = std::chrono::steady_clock::now();
        crowd_fight::Fight fight(n, 600);
        fight.world.Step(0.f);  // Runs Start; no physics step in zero time.
        const auto start = std::chrono::steady_clock::now();
        const uint64_t before = AllAllocations();
        while (!fight.over) fight.world.Step(crowd_fight::kStep);
        const auto end = std::chrono::steady_clock::now();
        allocations = AllAllocations() - before;
        wall = std::chrono::duration<double>(end - start).count();
        spawn = std::chrono::duration<double>(start - spawnStart).count();
        state.SetIterationTime(wall);
        frames = fight.frames;
        firstDeath = fight.firstDeath;
        survivorsA = fight.crowds[0].size();
        survivorsB = fight.crowds[1].size();
        peakPairs = fight.peakCandidatePairs;
    }
    engine::Time::setFixedDeltaTime(0.02f);
    std::printf(
        "laneclash N=%d frames=%d wall_s=%.3f fps=%.1f survivors=%zu/%zu (spawn_s=%.3f, first death at frame "
        "%d)\n",
        n, frames, wall, frames / wall, survivorsA, survivorsB, spawn, firstDeath);
    state.counters["fps"] = frames / wall;
    state.counters["frames"] = frames;
    state.counters["first_death_frame"] = firstDeath;
    state.counters["survivors"] = static_cast<double>(survivorsA + survivorsB);
    state.counters["spawn_s"] = spawn;
    state.counters["peak_candidate_pairs"] = static_cast<double>(peakPairs);
    // Dying objects are destroyed, so this fight is not a steady state; shown for reference.
    state.counters["allocs_per_frame"] = frames > 0 ? static_cast<double>(allocations) / frames : 0.0;
}
BENCHMARK(BM_CrowdFight)->Arg(1000)->Arg(5000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Counts the contact callbacks, so the frame does real delivery work.
class ContactCounter final : public engine::Script {
public:
    long* count = nullptr;
    void OnTriggerEnter(engine::Collider&) override { ++*count; }
    void OnTriggerStay(engine::Collider&) override { ++*count; }
    void OnTriggerExit(engine::Collider&) override { ++*count; }
};

// Two facing rows of trigger members swinging back and forth through each other on endless
// tweens (contacts enter, stay and exit every cycle), while each frame starts a few more short
// tweens with a completion callback. Once the pools have settled, nothing is allocated.
void BM_SteadyFrameWithTweensAndContacts(benchmark::State& state) {
    engine::Log::setConsoleEnabled(false);
    const int perRow = static_cast<int>(state.range(0));
    engine::World world;
    engine::PhysicsWorld physics(world);
    engine::TweenSystem tweens;
    world.addSystem(&tweens);
    physics.setLayerCollision(kLayerA, kLayerA, false);
    physics.setLayerCollision(kLayerB, kLayerB, false);
    long callbacks = 0;
    int completed = 0;
    std::vector<engine::Transform*> members;
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < perRow; ++i) {
            engine::GameObject* o = world.CreateGameObject("member");
            o->setLayer(row == 0 ? kLayerA : kLayerB);
            const float x = 0.6f * static_cast<float>(i);
            o->transform().setPosition({x, 0.f, row == 0 ? -1.f : 1.f});
            auto* sphere = o->AddComponent<engine::SphereCollider>();
            sphere->isTrigger = true;
            sphere->radius = 0.25f;
            o->AddComponent<engine::Rigidbody>()->isKinematic = true;
            o->AddComponent<ContactCounter>()->count = &callbacks;
            engine::tween::MoveZ(o->transform(), row == 0 ? 1.f : -1.f,
                                 0.5f + 0.001f * static_cast<float>(i % 50))
                .SetEase(engine::Ease::OutBack)
                .SetLoops(-1, engine::LoopType::Yoyo);
            members.push_back(&o->transform());
        }
    }
    size_t next = 0;
    auto frame = [&] {
        for (int k = 0; k < 10; ++k) {
            engine::Transform& t = *members[next++ % members.size()];
            engine::tween::MoveY(t, 0.1f, 0.25f).SetEase(engine::Ease::OutBack).OnComplete([&completed] {
                ++completed;
            });
        }
        world.Step(0.02f);
    };
    for (int i = 0; i < 200; ++i) frame();  // Several swing cycles: every pool reaches its size.

    const uint64_t before = AllAllocations();
    const long callbacksBefore = callbacks;
    for (auto _ : state) frame();
    const uint64_t allocations = AllAllocations() - before;

    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["contact_callbacks_per_frame"] =
        static_cast<double>(callbacks - callbacksBefore) / static_cast<double>(state.iterations());
    state.counters["tweens_alive"] = static_cast<double>(tweens.activeCount());
    if (allocations != 0) state.SkipWithError("a steady frame with tweens and contacts allocated");
    benchmark::DoNotOptimize(completed);
    world.Clear();
    world.removeSystem(&tweens);
}
BENCHMARK(BM_SteadyFrameWithTweensAndContacts)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
