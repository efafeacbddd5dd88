// Physics costs on engine objects alone (no game code; the crowd-fight workload is
// `laneclash --stress N`, which scripts/bench runs):
//  - a steady frame of contacts entering, staying and leaving while tweens run and start, which
//    must allocate nothing.
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "platform/app/crowd_fight.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/bullet_allocations.h"
#include "platform/physics/physics.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"

namespace {

constexpr int kLayerA = engine::CrowdFight::kLayerA;
constexpr int kLayerB = engine::CrowdFight::kLayerB;

struct BulletHooks {
    BulletHooks() { engine::CountBulletAllocations(); }
} const g_bulletHooks;

uint64_t AllAllocations() {
    return bench::allocationCount();  // Bullet's included.
}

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
