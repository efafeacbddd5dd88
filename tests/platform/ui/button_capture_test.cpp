// Presses on the interface belong to it: a press over a button clicks it and game code does not
// see the press; a press elsewhere reaches game code.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "ui_fixture.h"

namespace {

using engine::Input;

class ButtonTest : public ui_test::UiTest {
protected:
    ButtonTest() {
        // A button of 200 x 100 with its lower-left corner at (100, 100).
        buttonObject = element("Button", {100, 100}, {200, 100});
        buttonObject->AddComponent<engine::Image>();
        button = buttonObject->AddComponent<engine::Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }
    // Game code's view of the pointer this frame.
    struct GameView {
        bool down, held, up;
        int touches;
        bool operator==(const GameView&) const = default;
    };
    static GameView game() {
        return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
                Input::touchCount()};
    }

    engine::GameObject* buttonObject = nullptr;
    engine::Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, TapOnTheButtonClicksItAndGameCodeSeesNoPress) {
    script.press({150, 150}).nextFrame().release();
    step();
    EXPECT_EQ(game(), (GameView{false, false, false, 0}));
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(clicks, 0);
    step();
    EXPECT_EQ(game(), (GameView{false, false, false, 0}));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isPressed());
}

TEST_F(ButtonTest, TapElsewhereReachesGameCode) {
    script.press({500, 500}).nextFrame().release();
    step();
    EXPECT_EQ(game(), (GameView{true, true, false, 1}));
    step();
    EXPECT_EQ(game(), (GameView{false, false, true, 1}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ClickNeedsTheReleaseOverTheButton) {
    const glm::vec2 on{150, 150}, off{600, 150};
    struct Case {
        const char* what;
        std::vector<glm::vec2> path;  // press at the first point, move through the rest, release
        bool cancel;
        int clicks;
    };
    const Case cases[] = {
        {"press and release on it", {on}, false, 1},
        {"dragged off before release", {on, off}, false, 0},
        {"dragged off and back", {on, off, on}, false, 1},
        {"pressed elsewhere, released on it", {off, on}, false, 0},
        {"canceled", {on}, true, 0},
        {"released on the edge outside", {on, {300, 150}}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        script.press(c.path[0]).nextFrame();
        for (size_t i = 1; i < c.path.size(); ++i) script.moveTo(c.path[i]).nextFrame();
        c.cancel ? script.cancel() : script.release();
        step(static_cast<int>(c.path.size()) + 1);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(ButtonTest, WhoTakesThePress) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool taken;
        int clicks;
    };
    const Case cases[] = {
        {"interactable", [] {}, true, 1},
        {"not interactable: taken, no click", [this] { button->interactable = false; }, true, 0},
        {"object inactive", [this] { buttonObject->SetActive(false); }, false, 0},
        {"button component disabled", [this] { button->setEnabled(false); }, false, 0},
        {"canvas inactive", [this] { canvas->gameObject().SetActive(false); }, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        c.arrange();
        script.tap({150, 150});
        step();
        EXPECT_EQ(Input::GetMouseButtonDown(0), !c.taken);
        EXPECT_EQ(clicks, c.clicks);
        button->interactable = true;
        button->setEnabled(true);
        buttonObject->SetActive(true);
        canvas->gameObject().SetActive(true);
    }
}

TEST_F(ButtonTest, TheTopmostElementTakesThePress) {
    int over = 0, child = 0, high = 0;
    // A later sibling overlapping the button's right half lies over it.
    auto* overObject = element("Over", {200, 100}, {200, 100});
    overObject->AddComponent<engine::Button>()->onClick.AddListener([&] { ++over; });
    // A child lies over its parent.
    auto* childObject = element("Child", {0, 0}, {50, 50}, buttonObject);
    childObject->AddComponent<engine::Button>()->onClick.AddListener([&] { ++child; });

    script.tap({150, 180}).nextFrame().tap({250, 150}).nextFrame().tap({110, 110});
    step(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(child, 1);

    // A canvas of a higher sort order lies over one created earlier.
    auto* top = world.CreateGameObject("Top")->AddComponent<engine::Canvas>();
    top->sortOrder = 1;
    element("High", {0, 0}, {1080, 1920}, &top->gameObject())
        ->AddComponent<engine::Button>()
        ->onClick.AddListener([&] { ++high; });
    script.tap({150, 150});
    step();
    EXPECT_EQ(high, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, PressOnALabelInsideTheButtonClicksTheButton) {
    auto* label = element("Label", {0, 0}, {200, 100}, buttonObject);
    label->AddComponent<engine::Text>()->setText("Play");
    label->AddComponent<engine::Image>()->raycastTarget = true;
    script.tap({150, 150});
    step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ImagesBlockPressesOnlyWhenMarked) {
    auto* backdrop = element("Backdrop", {400, 400}, {400, 400});
    auto* image = backdrop->AddComponent<engine::Image>();
    script.tap({500, 500});
    step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    image->raycastTarget = true;
    script.tap({500, 500});
    step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST_F(ButtonTest, AClickThatHidesItsOwnScreenIsSafe) {
    // Like a close button: the click deactivates the panel holding the button, then destroys it.
    auto* panel = element("Panel", {0, 0}, {1080, 1920});
    buttonObject->transform().SetParent(&panel->transform(), false);
    button->onClick.AddListener([&] {
        panel->SetActive(false);
        engine::Destroy(panel);
    });
    script.tap({150, 150}).nextFrame().tap({150, 150});
    step(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));  // Nothing left to take the second press.
}

TEST_F(ButtonTest, ClicksWorkWhileTheGameIsPaused) {
    engine::Time::setTimeScale(0.f);
    script.tap({150, 150});
    step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ASecondFingerOnTheInterfaceIsTakenButIgnored) {
    int other = 0;
    element("Other", {600, 600}, {100, 100})->AddComponent<engine::Button>()->onClick.AddListener([&] {
        ++other;
    });
    script.press({150, 150}, 1).nextFrame().tap({650, 650}, 2).nextFrame().release(1);
    step(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
