// Anchored rectangles scale with the screen: authored in reference pixels for 1080 x 1920, laid
// out on the real screen by one scale factor, anchors following the screen's edges.
#include <gtest/gtest.h>

#include <cmath>

#include "ui_fixture.h"

namespace {

using engine::RectTransform;
using engine::UiRect;

class LayoutTest : public ui_test::UiTest {
protected:
    RectTransform* rectOf(engine::GameObject* o) { return o->GetComponent<RectTransform>(); }
    engine::GameObject* anchored(engine::GameObject* parent, glm::vec2 anchor, glm::vec2 pivot,
                                 glm::vec2 position, glm::vec2 size) {
        engine::GameObject* o = element("E", {0, 0}, size, parent);
        RectTransform* rt = rectOf(o);
        rt->anchorMin = rt->anchorMax = anchor;
        rt->pivot = pivot;
        rt->anchoredPosition = position;
        return o;
    }
};

void expectRect(const UiRect& actual, const UiRect& expected) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f);
    EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f);
    EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f);
}

TEST_F(LayoutTest, ScaleFactorFollowsTheScreen) {
    struct Case {
        int width, height;
        float match;
        float factor;
    };
    const Case cases[] = {
        {1080, 1920, 0.5f, 1.f},
        {540, 960, 0.5f, 0.5f},  // the default window: half size
        {1440, 2560, 0.5f, 4.f / 3.f},
        {1920, 1080, 0.5f, 1.f},  // landscape: width and height ratios cancel out in log space
        {1920, 1080, 0.f, 1920.f / 1080.f},
        {1920, 1080, 1.f, 1080.f / 1920.f},
        {0, 0, 0.5f, 1.f},  // no screen yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(c.width, c.height), c.factor, 1e-4f);
    }
}

TEST_F(LayoutTest, AnchoredRectanglesFollowTheScreenEdges) {
    // A 400 x 100 title 50 below the top centre, a 200 x 200 button 40 in from the lower-right
    // corner, and a panel stretched over the screen with 20 margins.
    auto* title = anchored(&canvas->gameObject(), {0.5f, 1.f}, {0.5f, 1.f}, {0, -50}, {400, 100});
    auto* corner = anchored(&canvas->gameObject(), {1.f, 0.f}, {1.f, 0.f}, {-40, 40}, {200, 200});
    auto* panel = element("Panel", {0, 0}, {0, 0});
    rectOf(panel)->stretchToParent();
    rectOf(panel)->setOffsets({20, 20}, {-20, -20});

    struct Case {
        int width, height;
        float s;  // expected scale factor
    };
    for (const Case& c : {Case{1080, 1920, 1.f}, Case{540, 960, 0.5f}, Case{1440, 2560, 4.f / 3.f}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        input.setScreenSize(c.width, c.height);
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height), s = c.s;
        expectRect(rectOf(title)->screenRect(),
                   UiRect{{w / 2 - 200 * s, h - 150 * s}, {w / 2 + 200 * s, h - 50 * s}});
        expectRect(rectOf(corner)->screenRect(), UiRect{{w - 240 * s, 40 * s}, {w - 40 * s, 240 * s}});
        expectRect(rectOf(panel)->screenRect(), UiRect{{20 * s, 20 * s}, {w - 20 * s, h - 20 * s}});
    }
}

TEST_F(LayoutTest, ChildrenLayOutInTheirParentAndFollowItsScale) {
    // The left half of the screen; a child centred in it, 100 x 100.
    auto* half = element("Half", {0, 0}, {0, 0});
    RectTransform* h = rectOf(half);
    h->anchorMin = {0.f, 0.f};
    h->anchorMax = {0.5f, 1.f};
    h->sizeDelta = {0, 0};
    h->pivot = {0.5f, 0.5f};
    auto* child = anchored(half, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    expectRect(rectOf(child)->screenRect(), UiRect{{220, 910}, {320, 1010}});
    // Scaling the parent's transform scales the child about the parent's pivot.
    half->transform().setLocalScale({2.f, 2.f, 1.f});
    expectRect(rectOf(child)->screenRect(), UiRect{{170, 860}, {370, 1060}});
    // An element object without a RectTransform fills its parent.
    engine::GameObject* bare = world.CreateGameObject("Bare", &child->transform());
    expectRect(engine::LayoutOf(*bare).screenRect(), UiRect{{170, 860}, {370, 1060}});
}

TEST_F(LayoutTest, NegativeSizeIsEmptyAndTakesNoPress) {
    auto* e = element("Inverted", {100, 100}, {-50, 80});
    e->AddComponent<engine::Button>();
    EXPECT_EQ(rectOf(e)->screenRect().width(), 0.f);
    script.tap({90, 120}).nextFrame().tap({60, 120});
    step();
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
    step();
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
}

// A fill bar's end marker placed through the local position, as the game's progress bars do:
// local x = bar width x fill - margin, relative to the bar's pivot.
TEST_F(LayoutTest, LocalPositionIsRelativeToTheParentPivot) {
    auto* bar = anchored(&canvas->gameObject(), {0.5f, 0.5f}, {0.f, 0.5f}, {-300, 0}, {600, 40});
    auto* marker = anchored(bar, {0.f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    const UiRect local = rectOf(bar)->rect();
    EXPECT_EQ(local.width(), 600.f);
    EXPECT_EQ(local.min.x, 0.f);  // pivot at the left edge
    RectTransform* m = rectOf(marker);
    EXPECT_EQ(m->localPosition(), glm::vec3(0, 0, 0));
    m->setLocalPosition({local.width() * 0.75f - 5.f, m->localPosition().y, 0.f});
    EXPECT_EQ(m->localPosition(), glm::vec3(445, 0, 0));
    EXPECT_NEAR(m->screenRect().center().x, 540.f - 300.f + 445.f, 1e-3f);
}

}  // namespace
