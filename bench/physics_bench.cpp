// Physics costs on engine objects alone (no game code):
//  - the crowd-fight workload: two crowds of N trigger members converge and die one for one,
//    reported as frames per second over the fight;
//  - a steady frame of contacts entering, staying and leaving while tweens run and start, which
//    must allocate nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "alloc_counter.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"

namespace {

constexpr float kFightStep = 1.f / 60.f;
constexpr int kFrameLimit = 600;
constexpr int kLayerA = 8;
constexpr int kLayerB = 18;

struct Fight;

// A crowd member: reports each contact it enters to the fight.
class Member final : public engine::Script {
public:
    Fight* fight = nullptr;
    int crowd = 0;
    bool alive = true;
    void OnTriggerEnter(engine::Collider& other) override;
};

// Runs one frame of the fight on each physics step, before the step: applies the deaths the
// previous step reported, then moves both crowds toward each other's front member.
class FightDriver final : public engine::Script {
public:
    Fight* fight = nullptr;
    void FixedUpdate() override;
};

struct Contact {
    Member* a;
    Member* b;
};

struct Fight {
    explicit Fight(int n) : physics(world, engine::PhysicsSettings{4 * n}) {
        physics.setLayerCollision(kLayerA, kLayerA, false);
        physics.setLayerCollision(kLayerB, kLayerB, false);
        contacts.reserve(static_cast<size_t>(8 * n));
        spawn(0, -10.f, n, kLayerA);
        spawn(1, 10.f, n, kLayerB);
        world.CreateGameObject("fight")->AddComponent<FightDriver>()->fight = this;
    }
    ~Fight() { world.Clear(); }

    void spawn(int crowd, float centreX, int n, int layer) {
        std::vector<Member*>& list = crowds[crowd];
        list.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            engine::GameObject* o = world.CreateGameObject("member");
            o->setLayer(layer);
            const float r = std::sqrt(static_cast<float>(i)) * 0.25f;
            const float a = 0.5f * static_cast<float>(i);
            o->transform().setPosition({centreX + r * std::cos(a), 0.f, r * std::sin(a)});
            auto* sphere = o->AddComponent<engine::SphereCollider>();
            sphere->isTrigger = true;
            sphere->radius = 0.25f;
            o->AddComponent<engine::Rigidbody>()->isKinematic = true;
            Member* m = o->AddComponent<Member>();
            m->fight = this;
            m->crowd = crowd;
            list.push_back(m);
        }
    }

    void frame() {
        // 1. Deaths from the contacts the last physics step reported, in report order.
        bool died = false;
        for (const Contact& c : contacts) {
            if (!c.a->alive || !c.b->alive) continue;
            for (Member* m : {c.a, c.b}) {
                // Destruction waits for the frame's end; the collider goes before this step.
                m->alive = false;
                m->gameObject().GetComponent<engine::SphereCollider>()->setEnabled(false);
                world.Destroy(&m->gameObject());
            }
            died = true;
        }
        contacts.clear();
        if (died) {
            if (firstDeath == 0) firstDeath = frames;
            for (std::vector<Member*>& list : crowds) std::erase_if(list, [](const Member* m) { return !m->alive; });
        }
        // 2. The end check.
        if (crowds[0].empty() || crowds[1].empty() || frames == kFrameLimit) {
            over = true;
            return;
        }
        // 3 and 4. Each crowd runs toward the other's front member, the fronts included.
        const glm::vec3 fronts[2] = {crowds[0][0]->transform().position(), crowds[1][0]->transform().position()};
        const float t = std::clamp(kFightStep, 0.f, 1.f);
        for (int crowd = 0; crowd < 2; ++crowd) {
            const glm::vec3 goal = fronts[1 - crowd];
            for (Member* m : crowds[crowd]) {
                engine::Transform& tr = m->transform();
                glm::vec3 p = tr.position();
                p.x += (goal.x - p.x) * t;
                p.z += (goal.z - p.z) * t;
                tr.setPosition(p);
            }
        }
        ++frames;
        // 5. The physics step follows this FixedUpdate.
    }

    engine::World world;
    engine::PhysicsWorld physics;
    std::vector<Member*> crowds[2];
    std::vector<Contact> contacts;
    int frames = 0;
    int firstDeath = 0;
    bool over = false;
};

void Member::OnTriggerEnter(engine::Collider& other) {
    auto* them = other.gameObject().GetComponent<Member>();
    if (them == nullptr || them->crowd == crowd) return;
    fight->contacts.push_back(crowd == 0 ? Contact{this, them} : Contact{them, this});
}

void FightDriver::FixedUpdate() { fight->frame(); }

// One iteration plays a whole fight; spawning is not timed (spawn_s reports it).
void BM_CrowdFight(benchmark::State& state) {
    engine::Log::setConsoleEnabled(false);
    const int n = static_cast<int>(state.range(0));
    engine::Time::setFixedDeltaTime(kFightStep);
    double wall = 0.0, spawn = 0.0;
    int frames = 0, firstDeath = 0;
    size_t survivorsA = 0, survivorsB = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const auto spawnStart = std::chrono::steady_clock::now();
        Fight fight(n);
        fight.world.Step(0.f);  // Runs Start; no physics step in zero time.
        const auto start = std::chrono::steady_clock::now();
        const uint64_t before = bench::allocationCount();
        while (!fight.over) fight.world.Step(kFightStep);
        const auto end = std::chrono::steady_clock::now();
        allocations = bench::allocationCount() - before;
        wall = std::chrono::duration<double>(end - start).count();
        spawn = std::chrono::duration<double>(start - spawnStart).count();
        state.SetIterationTime(wall);
        frames = fight.frames;
        firstDeath = fight.firstDeath;
        survivorsA = fight.crowds[0].size();
        survivorsB = fight.crowds[1].size();
    }
    engine::Time::setFixedDeltaTime(0.02f);
    std::printf("laneclash N=%d frames=%d wall_s=%.3f fps=%.1f survivors=%zu/%zu (spawn_s=%.3f, first death at frame %d)\n",
                n, frames, wall, frames / wall, survivorsA, survivorsB, spawn, firstDeath);
    state.counters["fps"] = frames / wall;
    state.counters["frames"] = frames;
    state.counters["first_death_frame"] = firstDeath;
    state.counters["survivors"] = static_cast<double>(survivorsA + survivorsB);
    state.counters["spawn_s"] = spawn;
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
            engine::tween::MoveZ(o->transform(), row == 0 ? 1.f : -1.f, 0.5f + 0.001f * static_cast<float>(i % 50))
                .SetEase(engine::Ease::OutBack)
                .SetLoops(-1, engine::LoopType::Yoyo);
            members.push_back(&o->transform());
        }
    }
    size_t next = 0;
    auto frame = [&] {
        for (int k = 0; k < 10; ++k) {
            engine::Transform& t = *members[next++ % members.size()];
            engine::tween::MoveY(t, 0.1f, 0.25f).SetEase(engine::Ease::OutBack).OnComplete([&completed] { ++completed; });
        }
        world.Step(0.02f);
    };
    for (int i = 0; i < 200; ++i) frame();  // Several swing cycles: every pool reaches its size.

    const uint64_t before = bench::allocationCount();
    const long callbacksBefore = callbacks;
    for (auto _ : state) frame();
    const uint64_t allocations = bench::allocationCount() - before;

    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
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
