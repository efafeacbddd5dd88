// Level 1's tutorial in the shipped scene: both crowds stop in front of the converting pair with
// the instruction panel and the pointing hand on screen; a throw made the way the hand shows it
// converts the pair, and play goes on without the panel and the hand.
#include <gtest/gtest.h>

#include "e2e/engine_run.h"
#include "match/converting_gates.h"
#include "presentation/gesture_demo.h"

namespace {

const std::filesystem::path kAssets = std::filesystem::path(LANECLASH_SOURCE_DIR) / "assets";

class TutorialTest : public e2e::EngineRun {
protected:
    TutorialTest() : EngineRun(kAssets) {}

    void SetUp() override {
        Load();
        TapToPlay();
        ASSERT_TRUE(RunUntil([&] { return level->IsGamePauseInDemo; }, 20.f)) << "the crowds never paused";
        step(30);  // the pause holds; the crowds stand
        pauseZ = player->transform().position().z;
        step(30);
    }

    // Press at `from`, drag to `to` over `frames` frames, release (screen fractions).
    void Drag(glm::vec2 from, glm::vec2 to, int frames = 12) {
        const glm::vec2 screen{kWidth, kHeight};
        systems->script.press(from * screen).nextFrame();
        for (int i = 1; i <= frames; ++i)
            systems->script.moveTo((from + (to - from) * (static_cast<float>(i) / frames)) * screen)
                .nextFrame();
        systems->script.nextFrame(2).release().nextFrame();
        step(frames + 6);
    }

    ConvertingGates* Target() { return Find("PlayerGatePair")->GetComponent<ConvertingGates>(); }
    GestureDemo* Hand() { return Find("Finger")->GetComponent<GestureDemo>(); }
    bool HandShown() { return Hand()->transform().parent()->gameObject().activeInHierarchy(); }

    float pauseZ = 0.f;
};

TEST_F(TutorialTest, PausesBeforeTheTargetWithThePanelAndTheHand) {
    EXPECT_FLOAT_EQ(player->transform().position().z, pauseZ) << "the player's crowd stands";
    EXPECT_TRUE(Shown("InstructionPanel"));
    EXPECT_TRUE(HandShown());
    const float gateZ = Find("PlayerGatePair")->transform().position().z;
    EXPECT_GT(gateZ - pauseZ, 12.f) << "the target lies ahead, out of reach of a plain tap";
    EXPECT_FALSE(Target()->IsPositive);
    EXPECT_TRUE(level->IsGamePlaying);
}

TEST_F(TutorialTest, FollowingTheHandHitsTheTargetAndResumesPlay) {
    Drag(Hand()->From, Hand()->To);
    ASSERT_TRUE(RunUntil([&] { return !level->IsGamePauseInDemo; }, 3.f)) << "the throw missed the target";
    EXPECT_TRUE(Target()->IsPositive) << "the pair converted to its positive gate";
    EXPECT_FALSE(Shown("InstructionPanel"));
    EXPECT_FALSE(HandShown());
    step(50);
    EXPECT_GT(player->transform().position().z, pauseZ + 1.f) << "the crowds run again";
    // The line does not pause the crowds a second time as the rest of them cross it.
    EXPECT_TRUE(RunUntil([&] { return level->IsReachedToEnd; }, 30.f));
}

// A player's drag is never exactly the hand's: somewhat shorter, longer or slanted drags still
// hit; a tap alone, or a drag twice as long, flies short or over and the crowds keep waiting.
struct DragCase {
    float lengthScale;  // of the hand's drag
    float sideways;     // screen widths
    bool hits;
};

class TutorialDragTest : public TutorialTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(TutorialDragTest, DragsNearTheHandsHitAndOthersMiss) {
    const DragCase c = GetParam();
    const glm::vec2 from = Hand()->From, to = Hand()->To;
    Drag(from, from + (to - from) * c.lengthScale + glm::vec2(c.sideways, 0.f));
    step(60);
    EXPECT_EQ(!level->IsGamePauseInDemo, c.hits);
    EXPECT_EQ(Target()->IsPositive, c.hits);
    EXPECT_EQ(HandShown(), !c.hits);
}

INSTANTIATE_TEST_SUITE_P(Drags, TutorialDragTest,
                         ::testing::Values(DragCase{0.f, 0.f, false}, DragCase{0.85f, 0.f, true},
                                           DragCase{1.f, 0.f, true}, DragCase{1.2f, 0.f, true},
                                           DragCase{1.f, -0.04f, true}, DragCase{1.f, 0.04f, true},
                                           DragCase{2.f, 0.f, false}));

}  // namespace
