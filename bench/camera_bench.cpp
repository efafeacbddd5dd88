// One frame of the camera rig running each of the eight behaviours on a moving target, with the
// player's state written every frame so the rig switches between two rows of that behaviour.
// Goal: no searching and no heap allocation per tick (allocs_per_frame 0).
#include <benchmark/benchmark.h>

#include <array>

#include "alloc_counter.h"
#include "camera/base_camera_state.h"
#include "camera/player_movement.h"
#include "camera/smooth_camera.h"
#include "game_types.h"
#include "platform/app/register_engine_types.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/data/reflect.h"
#include "platform/render/camera.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr std::array<const char*, 8> kBehaviours = {
    "FollowCamera",        "FollowCameraPro", "FollowCameraProAxis", "FollowCameraRotation",
    "FollowRotatorCamera", "RotatorCamera",   "SimpleFollow",        "SmoothCameraRotate"};

engine::AssetRef<BaseCameraState> Make(const char* typeName) {
    const engine::TypeInfo* type = engine::TypeRegistry::get().find(typeName);
    auto made = std::dynamic_pointer_cast<BaseCameraState>(type->createAsset());
    made->PosOffset({0.f, 9.f, -10.f});
    return made;
}

struct Rig {
    explicit Rig(const char* behaviour) {
        engine::Log::setConsoleEnabled(false);
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        engine::GameObject* player = world.CreateGameObject("Player");
        player->setTag("Player");
        target = &player->transform();
        movement = player->AddComponent<PlayerMovement>();
        engine::GameObject* rigObject = world.CreateGameObject("CameraRig");
        engine::Transform* pivot = &world.CreateGameObject("Pivot", &rigObject->transform())->transform();
        world.CreateGameObject("Main Camera", pivot)->AddComponent<engine::Camera>();
        auto* smooth = rigObject->AddComponent<SmoothCamera>();
        smooth->pivot = pivot;
        smooth->targetTag = "Player";
        smooth->cameraStates = {{Make(behaviour), PlayerState::Running},
                                {Make(behaviour), PlayerState::Complete}};
        for (int i = 0; i < 10; ++i) Frame(i);
    }
    ~Rig() { world.Clear(); }

    void Frame(int i) {
        target->setPosition({0.f, 0.f, 0.1f * static_cast<float>(i % 1000)});
        target->setEulerAngles({0.f, static_cast<float>(i % 360), 0.f});
        movement->PlayerState(i % 2 == 0 ? PlayerState::Running : PlayerState::Complete);
        world.Step(kFrame);
    }

    engine::World world;
    engine::Transform* target = nullptr;
    PlayerMovement* movement = nullptr;
};

void BM_CameraRigFrame(benchmark::State& state) {
    Rig rig(kBehaviours[static_cast<size_t>(state.range(0))]);
    int frame = 10;
    const uint64_t before = bench::allocationCount();
    for (auto _ : state) rig.Frame(frame++);
    const uint64_t allocations = bench::allocationCount() - before;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    if (allocations != 0) state.SkipWithError("a camera frame allocated");
}
// The argument indexes kBehaviours.
BENCHMARK(BM_CameraRigFrame)->ArgName("behaviour")->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

}  // namespace
