// One aiming frame of the player's launcher with a 30-dot path: the dots re-fetched from the
// pool and re-placed, 29 segment line casts among a lane full of colliders, the aim from the
// held pointer. Goal: no heap allocation in the steady state (allocs_per_frame 0).
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "game_types.h"
#include "match/level_controller.h"
#include "persistence/game_manager.h"
#include "platform/app/register_engine_types.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/data/object_copier.h"
#include "platform/data/reflect.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "throwing/ball.h"
#include "throwing/trajectory.h"
#include "throwing/trajectory_dot.h"
#include "throwing/trajectory_dot_pool.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kDots = 30;

template <class T>
void SetAuthored(engine::Component& component, const char* field, T value) {
    const engine::TypeInfo* type = engine::TypeRegistry::get().typeOf(component);
    *static_cast<T*>(type->findField(field)->address(type->cast(&component))) = value;
}

struct Aiming {
    // `cut`: a collider stands on the path's twenty-first dot, so the row stops short of it.
    explicit Aiming(bool cut) {
        engine::Log::setConsoleEnabled(false);
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        world.setObjectCloner(&copier);
        world.addSystem(&input);
        input.addSource(&script);
        input.setScreenSize(1080, 1920);

        world.BeginBuild();
        world.CreateGameObject("LevelController")->AddComponent<LevelController>();
        engine::GameObject* templates = world.CreateGameObject("Templates");
        templates->SetActive(false);
        engine::GameObject* dotTemplate = world.CreateGameObject("Dot", &templates->transform());
        Points* dot = dotTemplate->AddComponent<Points>();
        auto* pool = world.CreateGameObject("DotPool")->AddComponent<PointsPool>();
        SetAuthored(*pool, "template", engine::Ref<Points>(dot));
        SetAuthored(*pool, "size", kDots);
        SetAuthored(*pool, "initOnAwake", true);

        engine::GameObject* ball = world.CreateGameObject("PlayerBall", &templates->transform());
        ball->AddComponent<Ball>();
        ball->AddComponent<engine::Rigidbody>()->useGravity = false;
        world.CreateGameObject("Companion", &ball->transform());

        engine::GameObject* leader = world.CreateGameObject("PlayerLeader");
        engine::GameObject* launcherObject = world.CreateGameObject("Launcher", &leader->transform());
        launcherObject->transform().setLocalPosition({0.f, 1.f, 0.f});
        launcher = launcherObject->AddComponent<Trajectory>();
        launcher->PlayerController = &leader->transform();
        launcher->target = &world.CreateGameObject("Target")->transform();
        launcher->targetOnHit = &world.CreateGameObject("TargetOnHit")->transform();
        launcher->rayMask = engine::Physics::kAllLayers;
        launcher->moveSpeedHorizontal = 0.48f;
        launcher->moveSpeedVertical = 0.79f;
        launcher->Maxhieght = 9.f;
        launcher->projectilePrefab = ball;
        launcher->pointsPool = pool;
        launcher->numPoints = kDots;

        // Gates and members along both sides of the lane, clear of the path.
        for (int i = 0; i < 200; ++i) {
            engine::GameObject* side = world.CreateGameObject("Side");
            side->transform().setPosition({(i % 2 == 0 ? -1.f : 1.f) * (3.f + i % 7), 0.f, 0.5f * i});
            side->setLayer(i % 3 == 0 ? 18 : 0);
            side->AddComponent<engine::BoxCollider>()->isTrigger = true;
        }
        world.EndBuild();

        launcher->InstantiatBall();
        LevelController::Instance->IsGamePlaying = true;
        GameManager::Instance().isPlaying = true;
        GameManager::Instance().CanThrowBall = true;
        script.press({540.f, 900.f}).nextFrame().moveTo({600.f, 1300.f});
        for (int i = 0; i < 10; ++i) world.Step(kFrame);  // the aim settles, lists reach their size

        if (cut) {
            const glm::vec3 on = launcher->points[20]->transform().position();
            engine::GameObject* wall = world.CreateGameObject("Wall");
            wall->transform().setPosition(on);
            wall->AddComponent<engine::BoxCollider>()->size = glm::vec3(0.3f);
            for (int i = 0; i < 10; ++i) world.Step(kFrame);
        }
    }
    ~Aiming() {
        GameManager::Instance().isPlaying = false;
        GameManager::Instance().CanThrowBall = false;
        world.Clear();
        world.removeSystem(&input);
        world.setObjectCloner(nullptr);
    }

    int activeDots() const {
        int active = 0;
        for (const auto& dot : launcher->points) active += dot->gameObject().activeSelf() ? 1 : 0;
        return active;
    }

    engine::World world;
    engine::PhysicsWorld physics{world};
    engine::ObjectCopier copier{world};
    engine::InputSystem input;
    engine::ScriptedInput script;
    Trajectory* launcher = nullptr;
};

void BM_AimingFrame(benchmark::State& state) {
    Aiming aiming(state.range(0) != 0);
    const uint64_t before = bench::allocationCount();
    for (auto _ : state) aiming.world.Step(kFrame);
    const uint64_t allocations = bench::allocationCount() - before;
    state.counters["dots_shown"] = aiming.activeDots();
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    if (allocations != 0) state.SkipWithError("an aiming frame allocated");
}
// 0: a clear path (30 dots, 29 line casts); 1: a path cut at its twenty-first dot (20 shown).
BENCHMARK(BM_AimingFrame)->ArgName("cut")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
