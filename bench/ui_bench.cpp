// Frame cost of the user interface: a settings-like screen (panels, labels, sliders, buttons, a
// text entry) laid out, drawn to a painter that only counts, with a drag on a slider every frame.
// A steady frame allocates nothing.
#include <benchmark/benchmark.h>

#include <string>

#include "alloc_counter.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_painter.h"

namespace {

struct CountingPainter final : engine::UiPainter {
    void beginFrame(int, int) override {}
    void fillRect(const engine::UiRect&, const engine::Color&, float) override { ++items; }
    void text(const engine::UiRect&, std::string_view, float, const engine::Color&, engine::TextAnchor,
              bool) override {
        ++items;
    }
    void endFrame() override {}
    uint64_t items = 0;
};

engine::GameObject* row(engine::World& world, engine::GameObject* parent, int index) {
    engine::GameObject* o = world.CreateGameObject("Row " + std::to_string(index), &parent->transform());
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->anchorMin = {0.f, 1.f};
    rt->anchorMax = {1.f, 1.f};
    rt->pivot = {0.5f, 1.f};
    rt->anchoredPosition = {0.f, -140.f * static_cast<float>(index) - 40.f};
    rt->sizeDelta = {-80.f, 120.f};
    return o;
}

void BM_SettingsScreenFrame(benchmark::State& state) {
    engine::Log::setConsoleEnabled(false);
    engine::World world;
    engine::InputSystem input;
    engine::UiSystem ui(input);
    engine::ScriptedInput script;
    CountingPainter painter;
    input.addSource(&script);
    input.setScreenSize(1080, 1920);
    ui.setPainter(&painter);
    world.addSystem(&input);
    world.addSystem(&ui);

    engine::GameObject* canvas = world.CreateGameObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* panel = world.CreateGameObject("Panel", &canvas->transform());
    panel->AddComponent<engine::Image>()->cornerRadius = 30.f;
    engine::Slider* first = nullptr;
    for (int i = 0; i < 12; ++i) {
        engine::GameObject* r = row(world, panel, i);
        r->AddComponent<engine::Image>();
        engine::GameObject* caption = world.CreateGameObject("Caption", &r->transform());
        caption->AddComponent<engine::Text>()->setText("Horizontal speed");
        engine::GameObject* control = world.CreateGameObject("Control", &r->transform());
        auto* rt = control->AddComponent<engine::RectTransform>();
        rt->anchorMin = {0.5f, 0.f};
        rt->anchorMax = {1.f, 1.f};
        rt->sizeDelta = {0.f, 0.f};
        if (i % 3 == 0) {
            control->AddComponent<engine::Image>();
            control->AddComponent<engine::Button>();
        } else if (i % 3 == 1) {
            auto* s = control->AddComponent<engine::Slider>();
            s->setMaxValue(10.f);
            if (first == nullptr) first = s;
        } else {
            control->AddComponent<engine::InputField>()->setText("12");
        }
    }
    const engine::UiRect track = first->gameObject().GetComponent<engine::RectTransform>()->screenRect();
    script.press(track.center());
    for (int i = 0; i < 5; ++i) world.Step(0.02f);

    bool right = false;
    const uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        // Drag the slider back and forth: a value change with its notification every frame.
        input.push(
            engine::InputEvent::Pointer(engine::PointerAction::Move, engine::kMousePointerId,
                                        {right ? track.max.x - 10.f : track.min.x + 10.f, track.center().y}));
        right = !right;
        world.Step(0.02f);
    }
    const uint64_t allocations = bench::allocationCount() - before;
    state.counters["items_per_frame"] =
        static_cast<double>(painter.items) / static_cast<double>(state.iterations() + 5);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SettingsScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
