// Scene text: layout of the built-in font, labels in the frame, facing the camera.
#include "platform/render/text_label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/render/render_registry.h"
#include "platform/render/text_layout.h"
#include "render_fixture.h"

namespace {

struct Bounds {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
};

Bounds BoundsOf(const std::vector<engine::GlyphRect>& glyphs) {
    Bounds b;
    for (const auto& glyph : glyphs) {
        const glm::vec4& g = glyph.rect;
        b.left = std::min(b.left, g.x);
        b.right = std::max(b.right, g.x + g.z);
        b.bottom = std::min(b.bottom, g.y);
        b.top = std::max(b.top, g.y + g.w);
    }
    return b;
}

TEST(TextLayout, SignsAreCentredAndOneCapitalHeightTall) {
    for (const std::string text : {"+10", "x2", "-5", "125"}) {
        std::vector<engine::GlyphRect> glyphs;
        engine::LayoutText(text, glyphs);
        ASSERT_FALSE(glyphs.empty()) << text;
        const Bounds b = BoundsOf(glyphs);
        EXPECT_NEAR(b.left, -b.right, 1e-4f) << text;
        if (text != "-5" && text != "x2") {
            // Digits span the capital height, centred on the label's origin.
            EXPECT_NEAR(b.top, 0.5f, 1e-4f) << text;
            EXPECT_NEAR(b.bottom, -0.5f, 1e-4f) << text;
        }
    }
}

TEST(TextLayout, DifferentTextsDrawDifferently) {
    std::vector<engine::GlyphRect> plus, minus, longer;
    engine::LayoutText("+10", plus);
    engine::LayoutText("-10", minus);
    engine::LayoutText("+100", longer);
    EXPECT_NE(plus, minus);
    EXPECT_GT(BoundsOf(longer).right, BoundsOf(plus).right);
}

TEST(TextLayout, EmptyAndUnprintableText) {
    std::vector<engine::GlyphRect> glyphs{engine::GlyphRect{{1, 1, 1, 1}}};
    engine::LayoutText("", glyphs);
    EXPECT_TRUE(glyphs.empty());

    // A UTF-8 character shows as one question mark.
    std::vector<engine::GlyphRect> accented, question;
    engine::LayoutText("\xC3\xA9", accented);
    engine::LayoutText("?", question);
    EXPECT_EQ(accented, question);
}

class TextLabelTest : public render_test::RenderTest {
protected:
    engine::TextLabel* addLabel(const std::string& text) {
        auto* label = world.CreateGameObject("Count")->AddComponent<engine::TextLabel>();
        label->setText(text);
        return label;
    }
};

TEST_F(TextLabelTest, TheFrameShowsTheCurrentText) {
    addCamera();
    engine::TextLabel* label = addLabel("5");
    label->transform().setPosition({0, 5, 0});
    const size_t five = frame().overlay.size();
    ASSERT_GT(five, 0u);
    EXPECT_EQ(renderer->stats().drawCalls, 3) << "sky, the labels' outlines and their fills";

    label->setText("15");
    EXPECT_EQ(label->text(), "15");
    EXPECT_GT(frame().overlay.size(), five);

    label->setText("");
    EXPECT_TRUE(frame().overlay.empty());
    EXPECT_EQ(renderer->stats().drawCalls, 1) << "no text, no text draw";

    label->setText("5");
    addLabel("x2")->transform().setPosition({3, 5, 0});
    frame();
    EXPECT_EQ(renderer->stats().drawCalls, 3) << "every label in the same two draws";

    // A hidden label (its holder deactivated) leaves only the other one.
    label->gameObject().SetActive(false);
    std::vector<engine::GlyphRect> x2;
    engine::LayoutText("x2", x2);
    EXPECT_EQ(frame().overlay.size(), x2.size());
}

// The camera sits at (0, 5, -10) looking along +z with a 60 degree field of view, on a 640 x 360
// screen: a label at depth 10 straight ahead lands at the screen's centre, one world unit there
// spanning 180 / tan(30 degrees) pixels.
constexpr float kPixelsPerUnitAt10 = 180.f / 0.57735027f / 10.f;

TEST_F(TextLabelTest, CameraFacingLabelsAreDrawnOnTheScreenWhereTheyProject) {
    addCamera();
    engine::TextLabel* label = addLabel("+10");
    label->fontSize = 2.f;
    label->transform().setPosition({0, 5, 0});

    const engine::DrawList& list = frame();
    ASSERT_FALSE(list.overlay.empty());
    const engine::GlyphInstance& g = list.overlay.front();
    EXPECT_NEAR(g.origin.x, 320.f, 0.01f);
    EXPECT_NEAR(g.origin.y, 180.f, 0.01f);
    EXPECT_NEAR(g.right.x, 2.f * kPixelsPerUnitAt10, 0.01f);
    EXPECT_NEAR(g.up.y, 2.f * kPixelsPerUnitAt10, 0.01f);
    ASSERT_EQ(list.labelsOnScreen.size(), 1u);
    const glm::vec4 r = list.labelsOnScreen[0].rect;
    EXPECT_LT(r.x, 320.f);
    EXPECT_GT(r.z, 320.f);
    EXPECT_NEAR((r.w - r.y) / (2.f * kPixelsPerUnitAt10), 1.2f, 0.01f) << "a capital height and its outline";

    // Behind the eye: not drawn.
    label->transform().setPosition({0, 5, -20});
    EXPECT_TRUE(frame().overlay.empty());

    // A label that is not camera-facing stays in the world, in its own plane.
    label->transform().setPosition({1, 2, 3});
    label->faceCamera = false;
    label->transform().setEulerAngles({0.f, 90.f, 0.f});
    const engine::DrawList& world = frame();
    ASSERT_FALSE(world.glyphs.empty());
    EXPECT_TRUE(world.overlay.empty());
    const glm::vec3 ownRight = label->transform().right() * 2.f;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(world.glyphs[0].right[i], ownRight[i], 1e-5f);
}

TEST_F(TextLabelTest, ScreenSizeBoundsAndDistanceFades) {
    addCamera();
    engine::TextLabel* label = addLabel("5");
    label->fontSize = 1.f;
    const auto capAt = [&](float z) {
        label->transform().setPosition({0, 5, z});
        return frame().overlay.at(0).up.y;
    };
    label->minScreenSize = 0.05f;  // 18 pixels
    label->maxScreenSize = 0.2f;   // 72 pixels
    EXPECT_NEAR(capAt(0.f), kPixelsPerUnitAt10, 0.01f) << "within the bounds: its world size";
    EXPECT_NEAR(capAt(40.f), 18.f, 0.01f) << "far: held at the smallest size";
    EXPECT_NEAR(capAt(-8.f), 72.f, 0.01f) << "near: held at the largest size";

    label->hideNearerThan = 8.f;
    label->hideFartherThan = 30.f;
    label->fadeLength = 4.f;
    struct Case {
        float depth, opacity;
    };
    for (const Case c : {Case{6.f, 0.f}, Case{10.f, 0.5f}, Case{12.f, 1.f}, Case{20.f, 1.f}, Case{28.f, 0.5f},
                         Case{31.f, 0.f}}) {
        label->transform().setPosition({0, 5, c.depth - 10.f});
        const engine::DrawList& list = frame();
        ASSERT_EQ(list.labelsOnScreen.size(), 1u);
        EXPECT_NEAR(list.labelsOnScreen[0].opacity, c.opacity, 1e-4f) << "depth " << c.depth;
        EXPECT_EQ(list.overlay.empty(), c.opacity == 0.f) << "depth " << c.depth;
        if (!list.overlay.empty()) {
            EXPECT_NEAR(list.overlay[0].color.a, c.opacity, 1e-4f);
        }
    }
}

TEST_F(TextLabelTest, LabelsGiveWayToBadgesAndTheInterfaceAndBadgesMoveClearOfIt) {
    addCamera();
    engine::TextLabel* badge = addLabel("12");
    badge->badge = true;
    badge->transform().setPosition({0, 5, 0});
    engine::TextLabel* sign = addLabel("+5");
    const auto signOpacity = [&](float x) {
        sign->transform().setPosition({x, 5, 0});
        for (const engine::LabelOnScreen& l : frame().labelsOnScreen)
            if (l.label == sign) return l.opacity;
        return -1.f;
    };
    EXPECT_EQ(signOpacity(0.3f), 0.f) << "over the badge";
    EXPECT_EQ(signOpacity(6.f), 1.f) << "well clear of it";
    // Moving away from the badge, it fades in, never back out, passing through partial opacity.
    float previous = 0.f;
    bool partial = false;
    for (float x = 0.f; x < 6.f; x += 0.05f) {
        const float opacity = signOpacity(x);
        EXPECT_GE(opacity, previous) << x;
        partial = partial || (opacity > 0.f && opacity < 1.f);
        previous = opacity;
    }
    EXPECT_TRUE(partial) << "it fades rather than pops";

    // The badge's backing comes between the labels and the badge's text.
    const engine::DrawList& list = frame();
    EXPECT_GT(list.badgeGlyphsFirst, list.backingsFirst);
    EXPECT_GT(list.overlay[list.backingsFirst].radius, 0.f);

    // The interface: a bar across the upper part of the screen, over both labels.
    std::vector<glm::vec4>& interface = engine::RenderRegistry::get().interfaceRects;
    sign->transform().setPosition({6, 5, 0});
    const auto place = [&](float y0, float y1) {
        interface.assign({glm::vec4(0.f, y0, 640.f, y1)});
        frame();
        interface.clear();  // the interface system would write it each frame
        return renderer->drawList().labelsOnScreen;
    };
    const auto shown = place(150.f, 250.f);
    for (const engine::LabelOnScreen& l : shown) {
        if (l.badge) {
            EXPECT_LE(l.rect.w, 150.f) << "the badge moved down below the bar";
            EXPECT_GT(l.opacity, 0.f);
        } else {
            EXPECT_EQ(l.opacity, 0.f) << "the sign gave way to the bar";
        }
    }
    // A bar in the lower half pushes the badge up above it.
    for (const engine::LabelOnScreen& l : place(100.f, 200.f))
        if (l.badge) {
            EXPECT_GE(l.rect.y, 200.f);
        }
}

}  // namespace
