// Scene text in the game's TrueType face: signed-distance glyphs laid out in capital heights,
// drawn with the same calls as the stroke font, and refused (the stroke font staying) when the
// file is not a usable font.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/render/sdf_font.h"
#include "platform/render/text_label.h"
#include "platform/render/text_layout.h"
#include "render_fixture.h"

namespace {

// Built from the source directory given at compile time, so the tests find the font whatever
// folder they are run from.
const std::string kShippedFont =
    (std::filesystem::path(LANECLASH_SOURCE_DIR) / "assets/Fonts/Comfortaa-Bold.ttf").string();

// Returns the box around all glyphs as left, bottom, right, top, whereas each rect holds a corner
// and a size: a single rect {-1, -0.5, 2, 1} gives {-1, -0.5, 1, 0.5}. No glyphs give an inverted
// box of huge values, so callers check for an empty list first.
glm::vec4 InkOf(const std::vector<engine::GlyphRect>& glyphs) {
    glm::vec4 b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const engine::GlyphRect& g : glyphs)
        b = {std::min(b.x, g.rect.x), std::min(b.y, g.rect.y), std::max(b.z, g.rect.x + g.rect.z),
             std::max(b.w, g.rect.y + g.rect.w)};
    return b;
}

class SceneFontTest : public render_test::RenderTest {
protected:
    // Fatal assertions cannot be used in a constructor, so a failed load is only recorded here,
    // and each test begins by asserting the flag before it uses SceneFont().
    SceneFontTest() {
        std::string error;
        loaded = engine::LoadSceneFont(kShippedFont, error);
        EXPECT_TRUE(loaded) << error;
    }
    // The scene font is shared by the whole process. Resetting it lets later tests start with the
    // stroke font.
    ~SceneFontTest() override { engine::SetSceneFont(nullptr); }
    bool loaded = false;
};

TEST_F(SceneFontTest, CapitalsAreOneUnitTallAndSignsCentred) {
    ASSERT_TRUE(loaded);
    const engine::SdfFont& font = *engine::SceneFont();
    const engine::SdfFont::Glyph& h = font.glyph('H');
    EXPECT_NEAR(h.ink.w, 1.f, 0.03f) << "the capital H defines the unit";
    EXPECT_NEAR(h.ink.y, 0.f, 0.03f) << "and stands on the baseline";
    EXPECT_FALSE(font.glyph(' ').hasInk);
    EXPECT_GT(font.glyph(' ').advance, 0.f);

    for (const std::string text : {"H", "+10", "-5", "Level 3", "12\n345"}) {
        std::vector<engine::GlyphRect> glyphs;
        engine::LayoutText(text, glyphs);
        ASSERT_FALSE(glyphs.empty()) << text;
        const glm::vec4 ink = InkOf(glyphs);
        EXPECT_NEAR(ink.x, -ink.z, 0.03f) << text << ": centred across";
        for (const engine::GlyphRect& g : glyphs) {
            // Unlike rect, uv holds two opposite corners, so strict order means that the glyph
            // covers some area of the atlas.
            EXPECT_LT(g.uv.x, g.uv.z) << text;
            EXPECT_LT(g.uv.y, g.uv.w) << text;
            EXPECT_GE(g.uv.x, 0.f);
            EXPECT_LE(g.uv.w, 1.f);
        }
    }
    std::vector<engine::GlyphRect> capital, lines;
    engine::LayoutText("H", capital);
    // A glyph's own ink runs from 0 to 1 above the baseline, while layout centres the block on the
    // origin, so the same H now runs from -0.5 to 0.5.
    EXPECT_NEAR(capital[0].rect.y, -0.5f, 0.03f);
    EXPECT_NEAR(capital[0].rect.y + capital[0].rect.w, 0.5f, 0.03f);
    engine::LayoutText("H\nH", lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0].rect.y - lines[1].rect.y, font.lineAdvance(), 1e-4f) << "the second line below";
    // The top of the first line and the bottom of the second must be equal and opposite, so their
    // sum is 0.
    EXPECT_NEAR(lines[0].rect.y + lines[0].rect.w + lines[1].rect.y, 0.f, 0.03f) << "the block centred";

    // The atlas holds distances: inside a glyph's middle more than on its edge (0.5).
    const engine::SdfFont::Glyph& i = font.glyph('I');
    const int x = static_cast<int>(0.5f * (i.uv.x + i.uv.z) * static_cast<float>(font.atlasWidth()));
    const int y = static_cast<int>(0.5f * (i.uv.y + i.uv.w) * static_cast<float>(font.atlasHeight()));
    EXPECT_GT(font.atlas()[static_cast<size_t>(y * font.atlasWidth() + x)], 140);
    EXPECT_EQ(font.atlas()[0], 0) << "the corner is far from every glyph";
}

TEST_F(SceneFontTest, LabelsLayOutAgainWhenTheFontChangesAndDrawInTheSameCalls) {
    ASSERT_TRUE(loaded);
    addCamera();
    auto* sign = world.CreateGameObject("Sign")->AddComponent<engine::TextLabel>();
    sign->setText("+10");
    sign->transform().setPosition({0, 5, 0});
    auto* board = world.CreateGameObject("Board")->AddComponent<engine::TextLabel>();
    board->setText("Level 2");
    board->faceCamera = false;
    board->transform().setPosition({0, 5, 2});

    // The reference is kept and read again after the second frame() below, when it shows that
    // frame's contents.
    const engine::DrawList& list = frame();
    ASSERT_EQ(list.font, engine::SceneFont());
    ASSERT_EQ(list.overlay.size(), 3u) << "one quad a character: +, 1, 0";
    EXPECT_GT(list.overlay[0].uv.z, 0.f);
    EXPECT_EQ(list.glyphs.size(), 6u) << "Level 2 without its blank";
    EXPECT_EQ(renderer->stats().drawCalls, 4) << "sky, world text, the labels' outlines and fills";

    // No text is set again here, so the labels must notice the font change by themselves. Stroke
    // quads have an all-zero uv, which tells them apart from atlas glyphs.
    engine::SetSceneFont(nullptr);
    frame();
    EXPECT_GT(list.overlay.size(), 3u) << "the stroke font draws several quads a character";
    EXPECT_EQ(list.overlay[0].uv, glm::vec4(0.f));
    EXPECT_EQ(renderer->stats().drawCalls, 4);
}

TEST(SceneFont, ABrokenFileKeepsTheStrokeFont) {
    // This test has no fixture, so it puts the stroke font in place itself. Both failures must
    // report an error and leave the scene font null.
    engine::SetSceneFont(nullptr);
    std::string error;
    const std::vector<unsigned char> notAFont{'n', 'o', 't', ' ', 'a', ' ', 'f',
                                              'o', 'n', 't', '!', '!', '!'};
    EXPECT_EQ(engine::SdfFont::FromTrueType(notAFont, error), nullptr);
    EXPECT_NE(error.find("TrueType"), std::string::npos) << error;
    EXPECT_FALSE(engine::LoadSceneFont(kShippedFont + ".missing", error));
    EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;
    EXPECT_EQ(engine::SceneFont(), nullptr);
}

}  // namespace
