// Scene text: layout of the built-in font, labels in the frame, facing the camera.
#include "platform/render/text_label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/render/text_layout.h"
#include "render_fixture.h"

namespace {

struct Bounds {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
};

Bounds BoundsOf(const std::vector<engine::GlyphRect>& glyphs) {
    Bounds b;
    for (const auto& g : glyphs) {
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
    std::vector<engine::GlyphRect> glyphs{{1, 1, 1, 1}};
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
    const size_t five = frame().glyphs.size();
    ASSERT_GT(five, 0u);
    EXPECT_EQ(renderer->stats().drawCalls, 2) << "sky and text";

    label->setText("15");
    EXPECT_EQ(label->text(), "15");
    EXPECT_GT(frame().glyphs.size(), five);

    label->setText("");
    EXPECT_TRUE(frame().glyphs.empty());
    EXPECT_EQ(renderer->stats().drawCalls, 1) << "no text, no text draw";

    label->setText("5");
    addLabel("x2");
    frame();
    EXPECT_EQ(renderer->stats().drawCalls, 2) << "every label in one draw";

    // A hidden label (its holder deactivated) leaves only the other one.
    label->gameObject().SetActive(false);
    std::vector<engine::GlyphRect> x2;
    engine::LayoutText("x2", x2);
    EXPECT_EQ(frame().glyphs.size(), x2.size());
}

TEST_F(TextLabelTest, LabelsFaceTheCameraUnlessToldNot) {
    engine::Camera* camera = addCamera();
    camera->transform().setEulerAngles({30.f, 45.f, 0.f});
    engine::TextLabel* label = addLabel("+10");
    label->fontSize = 2.f;
    label->transform().setPosition({1, 2, 3});

    const engine::GlyphInstance& g = frame().glyphs.at(0);
    EXPECT_EQ(g.origin, glm::vec3(1, 2, 3));
    const glm::vec3 right = camera->transform().right() * 2.f, up = camera->transform().up() * 2.f;
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(g.right[i], right[i], 1e-5f);
        EXPECT_NEAR(g.up[i], up[i], 1e-5f);
    }

    label->faceCamera = false;
    label->transform().setEulerAngles({0.f, 90.f, 0.f});
    const engine::GlyphInstance& fixed = frame().glyphs.at(0);
    const glm::vec3 ownRight = label->transform().right() * 2.f;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(fixed.right[i], ownRight[i], 1e-5f);
}

}  // namespace
