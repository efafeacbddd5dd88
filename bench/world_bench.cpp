// Frame cost of the core loop: N objects, each with one Update script; and the cost of loading
// a scene of 5,000 objects from its file (target: under 100 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "alloc_counter.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/data/data_layer.h"
#include "platform/data/reflect.h"
#include "platform/data/scene_manager.h"

namespace {

class Spinner : public engine::Script {
public:
    void Update() override { angle += engine::Time::deltaTime() * 90.f; }
    float angle = 0.f;
};

void BM_FrameWithUpdateScripts(benchmark::State& state) {
    engine::Log::setConsoleEnabled(false);
    engine::World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) world.CreateGameObject("o")->AddComponent<Spinner>();
    for (int i = 0; i < 5; ++i) world.Step(0.02f);  // Starts run, lists settle.

    const uint64_t before = bench::allocationCount();
    for (auto _ : state) world.Step(0.02f);
    const uint64_t allocations = bench::allocationCount() - before;

    state.counters["ns_per_script"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWithUpdateScripts)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A typical authored component: numbers, a vector, a label and a reference to another object.
class Waypoint : public engine::Script {
public:
    int Index = 0;
    float Speed = 0.f;
    glm::vec3 Offset{0.f};
    std::string Label;
    engine::Ref<engine::GameObject> Next;
};

// 50 groups of 100 objects (5,000 in all), each object with a Waypoint pointing at its neighbour.
std::string sceneOf5000Objects() {
    std::string text = "{ \"objects\": [\n";
    for (int g = 0; g < 50; ++g) {
        const std::string group = "Group " + std::to_string(g);
        text += g ? ",\n" : "";
        text += "{ \"name\": \"" + group + "\", \"position\": [0, 0, " + std::to_string(g * 10) +
                "], \"children\": [\n";
        for (int i = 0; i < 99; ++i) {
            text += i ? ",\n" : "";
            text += "  { \"name\": \"Item " + std::to_string(i) + "\", \"position\": [" +
                    std::to_string(i % 3) + ", 0, " + std::to_string(i) +
                    "], \"components\": [ { \"type\": \"Waypoint\", \"fields\": { \"Index\": " +
                    std::to_string(i) +
                    ", \"Speed\": 2.5, \"Offset\": [0, 1, 0], \"Label\": \"item\", \"Next\": \"" + group +
                    "/Item " + std::to_string((i + 1) % 99) + "\" } } ] }";
        }
        text += " ] }";
    }
    return text + "\n] }\n";
}

void BM_LoadSceneOf5000Objects(benchmark::State& state) {
    engine::Log::setConsoleEnabled(false);
    engine::TypeRegistry::get()
        .component<Waypoint>("Waypoint")
        .field<&Waypoint::Index>("Index")
        .field<&Waypoint::Speed>("Speed")
        .field<&Waypoint::Offset>("Offset")
        .field<&Waypoint::Label>("Label")
        .field<&Waypoint::Next>("Next");
    const auto root =
        std::filesystem::temp_directory_path() / ("laneclash-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    const auto file = root / "Big.scene.json";
    std::ofstream(file) << sceneOf5000Objects();
    {
        engine::World world;
        auto data = engine::InstallDataLayer(world, root);
        for (auto _ : state) {
            engine::SceneLoadResult result = engine::SceneManager::LoadSceneFileNow(file);
            if (!result.ok()) {
                state.SkipWithError(result.errors.text().c_str());
                break;
            }
            state.PauseTiming();  // Unloading is not part of the load.
            state.counters["objects"] = static_cast<double>(std::count_if(
                world.objects().begin(), world.objects().end(), [](auto* o) { return o != nullptr; }));
            world.DestroySceneNow(result.scene);
            state.ResumeTiming();
        }
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadSceneOf5000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
