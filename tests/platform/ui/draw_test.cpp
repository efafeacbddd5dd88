// What the interface draws: only active objects and enabled components, parents before
// children, in screen pixels scaled from reference pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ui_painter.h"
#include "ui_fixture.h"

namespace {

struct Recorder : engine::UiPainter {
    struct Item {
        std::string kind;
        engine::UiRect rect;
        float size;  // corner radius or text size
        std::string text;
    };
    void beginFrame(int, int) override { items.clear(); }
    void fillRect(const engine::UiRect& r, const engine::Color&, float radius) override {
        items.push_back({"rect", r, radius, {}});
    }
    void text(const engine::UiRect& r, std::string_view t, float size, const engine::Color&,
              engine::TextAnchor, bool) override {
        items.push_back({"text", r, size, std::string(t)});
    }
    void endFrame() override {}
    std::vector<Item> items;
};

class DrawTest : public ui_test::UiTest {
protected:
    DrawTest() { ui.setPainter(&recorder); }
    ~DrawTest() override { ui.setPainter(nullptr); }
    Recorder recorder;
};

TEST_F(DrawTest, OnlyActiveElementsDrawParentsFirst) {
    auto* panel = element("Panel", {0, 0}, {1080, 1920});
    panel->AddComponent<engine::Image>()->cornerRadius = 24.f;
    auto* label = element("Label", {100, 100}, {400, 100}, panel);
    label->AddComponent<engine::Text>()->setText("Level : 3");
    auto* hidden = element("Hidden", {0, 0}, {10, 10}, panel);
    hidden->AddComponent<engine::Image>();
    hidden->SetActive(false);
    auto* disabled = element("Disabled", {0, 0}, {10, 10}, panel);
    disabled->AddComponent<engine::Image>()->setEnabled(false);

    input.setScreenSize(540, 960);
    step();
    ASSERT_EQ(recorder.items.size(), 2u);
    EXPECT_EQ(recorder.items[0].kind, "rect");
    EXPECT_EQ(recorder.items[0].size, 12.f);  // corner radius scaled to the half-size screen
    EXPECT_EQ(recorder.items[1].text, "Level : 3");
    EXPECT_EQ(recorder.items[1].size, 24.f);  // font size 48 at half size
    EXPECT_EQ(recorder.items[1].rect, (engine::UiRect{{50, 50}, {250, 100}}));

    panel->SetActive(false);
    step();
    EXPECT_TRUE(recorder.items.empty());
}

}  // namespace
