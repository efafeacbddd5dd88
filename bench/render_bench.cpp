// Building the 3D frame on the CPU (headless backend): two crowds of running figures posed from
// their animators, each crowd with its count label in the game's font, a ground, and confetti. Draw calls are
// reported per crowd size to show they stay flat while the instance count grows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/sdf_font.h"
#include "platform/render/text_label.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

engine::AssetRef<engine::Material> MakeMaterial(engine::Color c) {
    auto m = engine::CreateAsset<engine::Material>();
    m->color = c;
    return m;
}

// Per crowd: `perCrowd` figures under a leader, running at staggered phases. Returns the two
// count labels.
std::vector<engine::TextLabel*> BuildMatch(engine::World& world, int perCrowd,
                                           const engine::AssetRef<engine::AnimatorController>& controller) {
    std::vector<engine::TextLabel*> counts;
    engine::GameObject* eye = world.CreateGameObject("Main Camera");
    eye->setTag("MainCamera");
    eye->transform().setPosition({0, 8, -12});
    eye->transform().LookAt(glm::vec3{0, 0, 10});
    eye->AddComponent<engine::Camera>();
    world.CreateGameObject("Sun")->AddComponent<engine::Light>()->transform().setEulerAngles({50, 30, 0});

    auto* ground = world.CreateGameObject("Ground")->AddComponent<engine::MeshRenderer>();
    ground->mesh = engine::MeshKind::Plane;
    ground->setSharedMaterial(MakeMaterial({0.4f, 0.7f, 0.4f, 1}));

    const engine::Color crowdColours[] = {{0.2f, 0.4f, 1, 1}, {1, 0.3f, 0.2f, 1}};
    for (int side = 0; side < 2; ++side) {
        auto material = MakeMaterial(crowdColours[side]);
        engine::GameObject* leader = world.CreateGameObject("Leader");
        leader->transform().setPosition({side == 0 ? -2.f : 2.f, 0, 0});
        for (int i = 0; i < perCrowd; ++i) {
            engine::GameObject* member = world.CreateGameObject("Member", &leader->transform());
            member->transform().setLocalPosition(
                {0.3f * static_cast<float>(i % 20 - 10), 0, 0.3f * static_cast<float>(i / 20)});
            auto* r = member->AddComponent<engine::MeshRenderer>();
            r->mesh = engine::MeshKind::Figure;
            r->setSharedMaterial(material);
            auto* animator = member->AddComponent<engine::Animator>();
            animator->controller = controller;
            animator->speed = 0.8f + 0.4f * static_cast<float>(i % 7) / 7.f;
        }
        engine::GameObject* holder = world.CreateGameObject("CountHolder", &leader->transform());
        holder->transform().setLocalPosition({0, 3, 0});
        counts.push_back(holder->AddComponent<engine::TextLabel>());
        counts.back()->setText(std::to_string(perCrowd));
    }

    engine::GameObject* confetti = world.CreateGameObject("Confetti");
    confetti->SetActive(false);
    auto* particles = confetti->AddComponent<engine::ParticleSystem>();
    particles->looping = true;
    particles->duration = 0.5f;
    particles->burstCount = 60;
    particles->startLifetime = 1.5f;
    particles->colors = {{1, 0, 0, 1}, {1, 1, 0, 1}, {0, 0.6f, 1, 1}, {0.2f, 1, 0.2f, 1}};
    confetti->SetActive(true);
    return counts;
}

// CPU time of one frame's render work (particles and draw list) per crowd size; the animation
// step runs between measurements, so every frame poses the figures at new times, and the count
// labels change every frame as they do in the final fight.
void BM_RenderFrameTwoCrowds(benchmark::State& state) {
    engine::Log::setConsoleEnabled(false);
    std::string fontError;
    if (!engine::LoadSceneFont(LANECLASH_SOURCE_DIR "/assets/Fonts/Comfortaa-Bold.ttf", fontError)) {
        state.SkipWithError(("the game's font: " + fontError).c_str());
        return;
    }
    engine::World world;
    engine::AnimationSystem animation;
    world.addSystem(&animation);
    auto controller = engine::CreateAsset<engine::AnimatorController>();
    controller->states = {{"Run", 0.7f, true, 1.f, {}}};
    controller->Refresh();
    const int perCrowd = static_cast<int>(state.range(0));
    const std::vector<engine::TextLabel*> counts = BuildMatch(world, perCrowd, controller);

    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::createHeadless(1080, 1920);
    for (int i = 0; i < 60; ++i) {  // lists, pools and buffers settle
        world.Step(kFrame);
        renderer->onLateUpdate();
        renderer->onRender();
    }

    uint64_t allocations = 0;
    int frame = 0;
    for (auto _ : state) {
        world.Step(kFrame);  // animators advance
        for (engine::TextLabel* count : counts) count->setText(std::to_string(perCrowd - frame % 10));
        ++frame;
        const uint64_t before = bench::allocationCount();
        const auto start = std::chrono::steady_clock::now();
        renderer->onLateUpdate();
        renderer->onRender();
        const auto end = std::chrono::steady_clock::now();
        allocations += bench::allocationCount() - before;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }

    const engine::RenderStats& stats = renderer->stats();
    state.counters["figures"] = 2.0 * perCrowd;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    world.Clear();
    world.removeSystem(&animation);
}
BENCHMARK(BM_RenderFrameTwoCrowds)
    ->Arg(50)
    ->Arg(500)
    ->Arg(5000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
