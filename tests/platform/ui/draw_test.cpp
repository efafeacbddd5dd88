// What the interface draws: only active objects and enabled components, parents before
// children, in screen pixels scaled from reference pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input.h"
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

// The engine's notice (progress that cannot be saved) lies over every canvas until OK is pressed;
// while it shows, presses go to it alone, so the game behind it cannot be played blind.
TEST_F(DrawTest, TheNoticeLiesOverEverythingAndTakesEveryPressUntilOk) {
    int clicks = 0;
    auto* buttonObject = element("Button", {0, 0}, {1080, 1920});
    buttonObject->AddComponent<engine::Image>();
    buttonObject->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
    ui.showNotice("Progress cannot be saved", "The data folder cannot be created.");
    step();
    ASSERT_TRUE(ui.noticeShown());
    std::vector<std::string> texts;
    size_t buttonRect = recorder.items.size();
    for (size_t i = 0; i < recorder.items.size(); ++i) {
        if (recorder.items[i].kind == "text") texts.push_back(recorder.items[i].text);
        if (recorder.items[i].kind == "rect" && buttonRect == recorder.items.size()) buttonRect = i;
    }
    EXPECT_EQ(buttonRect, 0u) << "the canvas draws first, the notice over it";
    EXPECT_EQ(texts, (std::vector<std::string>{"Progress cannot be saved",
                                               "The data folder cannot be created.", "OK"}));

    const engine::UiRect ok = ui.noticeButton();
    EXPECT_TRUE((engine::UiRect{{0, 0}, {1080, 1920}}).contains(ok.center()));
    script.tap({ok.min.x - 50.f, ok.max.y + 200.f});
    step();
    EXPECT_TRUE(ui.noticeShown()) << "a press beside OK keeps it";
    EXPECT_EQ(clicks, 0) << "and does not reach the button behind it";
    EXPECT_FALSE(engine::Input::GetMouseButtonDown(0));

    script.tap(ok.center());
    step();
    EXPECT_FALSE(ui.noticeShown());
    EXPECT_EQ(clicks, 0);
    script.tap({100, 100});
    step();
    EXPECT_EQ(clicks, 1) << "the interface takes presses again";
}

}  // namespace
