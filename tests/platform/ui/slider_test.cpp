// The slider contract: setting the minimum, the maximum, the value or whole numbers clamps the
// held value into the range, and every change of the held value raises value-changed (from code
// too), while a setting that leaves it as it was raises nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "platform/data/reflect.h"
#include "platform/ui/register_types.h"
#include "ui_fixture.h"

namespace {

using engine::Slider;

class SliderTest : public ui_test::UiTest {
protected:
    Slider* makeSlider(float min, float max, float value, bool whole = false) {
        auto* s = element("Slider", {0, 0}, {1000, 100})->AddComponent<Slider>();
        s->setMinValue(min);
        s->setMaxValue(max);
        s->setValue(value);
        s->setWholeNumbers(whole);
        s->onValueChanged.AddListener([this, s](const float& v) {
            events.push_back(v);
            heldDuringEvent.push_back(s->value());
        });
        return s;
    }
    std::vector<float> events;
    std::vector<float> heldDuringEvent;
};

TEST_F(SliderTest, SettersClampAndRaiseOnlyOnChange) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float min, max, value;
        bool whole;
        std::function<void(Slider&)> change;
        float expected;
        std::vector<float> raised;
    };
    const Case cases[] = {
        {"value inside", 0, 1, 0, false, [](Slider& s) { s.setValue(0.25f); }, 0.25f, {0.25f}},
        {"value above", 0, 1, 0, false, [](Slider& s) { s.setValue(2.f); }, 1.f, {1.f}},
        {"value below, already at minimum", 0, 1, 0, false, [](Slider& s) { s.setValue(-3.f); }, 0.f, {}},
        {"same value", 0, 1, 0.5f, false, [](Slider& s) { s.setValue(0.5f); }, 0.5f, {}},
        {"maximum below value", 0, 1, 0.5f, false, [](Slider& s) { s.setMaxValue(0.3f); }, 0.3f, {0.3f}},
        {"minimum above value", 0, 1, 0.5f, false, [](Slider& s) { s.setMinValue(0.7f); }, 0.7f, {0.7f}},
        {"range change keeping value", 0, 1, 0.5f, false, [](Slider& s) { s.setMinValue(0.2f); }, 0.5f, {}},
        {"whole numbers: half to even down", 0, 10, 0, true, [](Slider& s) { s.setValue(2.5f); }, 2.f, {2.f}},
        {"whole numbers: half to even up", 0, 10, 0, true, [](Slider& s) { s.setValue(3.5f); }, 4.f, {4.f}},
        {"whole numbers switched on",
         0,
         10,
         6.7f,
         false,
         [](Slider& s) { s.setWholeNumbers(true); },
         7.f,
         {7.f}},
        {"minimum above maximum: inside", 5, 1, 5, false, [](Slider& s) { s.setValue(3.f); }, 3.f, {3.f}},
        {"minimum above maximum: above", 5, 1, 3, false, [](Slider& s) { s.setValue(7.f); }, 5.f, {5.f}},
        {"not a number", 0, 1, 0.5f, false, [](Slider& s) { s.setValue(kNaN); }, 0.5f, {}},
        {"not a number as a bound", 0, 1, 0.5f, false, [](Slider& s) { s.setMaxValue(kNaN); }, 0.5f, {}},
        {"infinity",
         0,
         1,
         0.5f,
         false,
         [](Slider& s) { s.setValue(std::numeric_limits<float>::infinity()); },
         1.f,
         {1.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Slider* s = makeSlider(c.min, c.max, c.value, c.whole);
        events.clear();
        heldDuringEvent.clear();
        c.change(*s);
        EXPECT_EQ(s->value(), c.expected);
        EXPECT_EQ(events, c.raised);
        // Listeners see the new value held already.
        EXPECT_EQ(heldDuringEvent, c.raised);
    }
}

// How a settings screen sets a slider up: minimum, then maximum, then the start value. Every
// intermediate clamp is a change of the held value and is raised; a slider already holding its
// start value in its range raises nothing.
TEST_F(SliderTest, SettingUpRangeThenValueRaisesEveryIntermediateChange) {
    Slider* fresh = makeSlider(0, 1, 0);
    events.clear();
    fresh->setMinValue(5);
    fresh->setMaxValue(10);
    fresh->setValue(7);
    EXPECT_EQ(events, (std::vector<float>{1, 5, 7}));

    Slider* authored = makeSlider(2, 8, 5);
    events.clear();
    authored->setMinValue(2);
    authored->setMaxValue(8);
    authored->setValue(5);
    EXPECT_TRUE(events.empty());
}

TEST_F(SliderTest, AuthoredValueOutsideTheRangeIsClampedSilentlyWhenEnabled) {
    engine::RegisterUiTypes();
    const engine::TypeInfo* type = engine::TypeRegistry::get().find("Slider");
    ASSERT_NE(type, nullptr);
    engine::GameObject* o = world.CreateGameObject("Authored", &canvas->gameObject().transform());
    o->SetActive(false);
    auto* s = o->AddComponent<Slider>();
    // Written the way the scene loader writes fields: straight into the declared members.
    *static_cast<float*>(type->findField("minValue")->address(s)) = 10.f;
    *static_cast<float*>(type->findField("maxValue")->address(s)) = 20.f;
    *static_cast<float*>(type->findField("value")->address(s)) = 99.f;
    s->onValueChanged.AddListener([this](const float& v) { events.push_back(v); });
    o->SetActive(true);
    EXPECT_EQ(s->value(), 20.f);
    EXPECT_TRUE(events.empty());
}

TEST_F(SliderTest, DraggingMovesTheValueAndStaysWithTheInterface) {
    Slider* s = makeSlider(0, 100, 0, true);  // 1000 x 100 at the lower-left corner
    events.clear();
    // The handle's centre runs from x = 50 to x = 950.
    script.press({50, 50}).nextFrame().moveTo({500, 80}).nextFrame().moveTo({2000, 50}).nextFrame().release();
    for (int i = 0; i < 4; ++i) {
        step();
        EXPECT_FALSE(engine::Input::GetMouseButtonDown(0));
        EXPECT_FALSE(engine::Input::GetMouseButton(0));
        EXPECT_FALSE(engine::Input::GetMouseButtonUp(0));
    }
    EXPECT_EQ(events, (std::vector<float>{50, 100}));
    EXPECT_EQ(s->value(), 100.f);
}

TEST_F(SliderTest, NotInteractableTakesThePressButKeepsItsValue) {
    Slider* s = makeSlider(0, 1, 0.5f);
    s->interactable = false;
    events.clear();
    script.press({900, 50}).nextFrame().release();
    step();
    EXPECT_FALSE(engine::Input::GetMouseButtonDown(0));
    step();
    EXPECT_TRUE(events.empty());
}

}  // namespace
