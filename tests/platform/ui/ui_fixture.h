#pragma once
// A world with input and user-interface systems on a 1080 x 1920 screen (the reference size, so
// one reference pixel is one screen pixel), a canvas, and scripted pointer input.
#include <string>

#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/ui.h"
#include "support/world_fixture.h"

namespace ui_test {

class UiTest : public testing_support::WorldTest {
protected:
    UiTest() {
        world.addSystem(&input);
        world.addSystem(&ui);
        input.addSource(&script);
        input.setScreenSize(1080, 1920);
        canvas = world.CreateGameObject("Canvas")->AddComponent<engine::Canvas>();
    }

    // An element under `parent` (the canvas by default), pinned at the lower-left corner of its
    // parent with its own lower-left corner at `position`.
    engine::GameObject* element(std::string name, glm::vec2 position, glm::vec2 size,
                                engine::GameObject* parent = nullptr) {
        engine::GameObject* o =
            world.CreateGameObject(std::move(name), &(parent ? parent : &canvas->gameObject())->transform());
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = glm::vec2(0.f);
        rt->pivot = glm::vec2(0.f);
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return o;
    }

    engine::InputSystem input;
    engine::UiSystem ui{input};
    engine::ScriptedInput script;
    engine::Canvas* canvas = nullptr;
};

}  // namespace ui_test
