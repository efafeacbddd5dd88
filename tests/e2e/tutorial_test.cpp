// Level 1's tutorial in the shipped scene: both crowds stop in front of the converting pair with
// the instruction panel and the pointing hand on screen; a throw made the way the hand shows it
// converts the pair, and play goes on without the panel and the hand.
#include <gtest/gtest.h>

#include "e2e/engine_run.h"
#include "match/converting_gates.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_registry.h"
#include "platform/render/text_label.h"
#include "presentation/camera_shake.h"
#include "presentation/count_pop.h"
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
    EXPECT_NE(Find("PlayerGatePair")->tag(), "Aim") << "the opponent does not aim at the tutorial's target";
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

// The hit answers: sparks burst at the strike, the camera shakes, and the gate the pair brings
// out flips in and settles facing the crowd.
TEST_F(TutorialTest, TheHitBurstsShakesAndFlipsTheGate) {
    const glm::vec2 from = Hand()->From, to = Hand()->To;
    const glm::vec2 screen{kWidth, kHeight};
    systems->script.press(from * screen).nextFrame();
    for (int i = 1; i <= 12; ++i)
        systems->script.moveTo((from + (to - from) * (i / 12.f)) * screen).nextFrame();
    systems->script.nextFrame(2).release().nextFrame();
    auto* shake = engine::Camera::main()->GetComponent<CameraShake>();
    ASSERT_NE(shake, nullptr);
    engine::Transform* shown = Find("PlayerGatePair")->transform().Find("PositiveGate");
    ASSERT_NE(shown, nullptr);
    int sparks = 0;
    bool shook = false, turned = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            for (engine::ParticleSystem* p : engine::RenderRegistry::get().particleSystems.items())
                if (p != nullptr) sparks = std::max(sparks, p->particleCount());
            shook = shook || shake->remaining() > 0.f;
            turned = turned || std::abs(shown->localEulerAngles().y - 0.f) > 5.f;
            return !level->IsGamePauseInDemo;
        },
        4.f));
    step(3);
    for (engine::ParticleSystem* p : engine::RenderRegistry::get().particleSystems.items())
        if (p != nullptr) sparks = std::max(sparks, p->particleCount());
    EXPECT_GT(sparks, 10) << "sparks at the strike";
    EXPECT_TRUE(shook || shake->remaining() > 0.f) << "the camera shakes";
    step(2);
    EXPECT_TRUE(turned || std::abs(std::fmod(shown->localEulerAngles().y + 180.f, 360.f) - 180.f) > 5.f)
        << "the positive gate turns in";
    step(40);
    EXPECT_NEAR(std::fmod(shown->localEulerAngles().y + 180.f, 360.f) - 180.f, 0.f, 0.5f) << "and settles";
    EXPECT_EQ(shake->remaining(), 0.f);
}

// The count shows a gate's change at once, and the change pops up over the crowd.
class CountPopTest : public e2e::EngineRun {
protected:
    CountPopTest() : EngineRun(kAssets) {}
};

TEST_F(CountPopTest, APositiveGatePopsItsNumberAndTheBadgeCountsAtOnce) {
    Load();
    TapToPlay();
    auto* pop = Find("PlayerLeader")->transform().Find("CountPop")->gameObject().GetComponent<CountPop>();
    auto* popLabel = pop->GetComponent<engine::TextLabel>();
    auto* badge =
        Find("PlayerLeader")->transform().Find("CountBadge")->gameObject().GetComponent<engine::TextLabel>();
    EXPECT_FALSE(popLabel->enabled()) << "nothing to pop yet";
    const int before = Count(player);
    ASSERT_TRUE(RunUntil([&] { return Count(player) != before; }, 10.f));
    step(1);
    EXPECT_EQ(Count(player), before + 5) << "the +5 gate";
    EXPECT_EQ(badge->text(), std::to_string(before + 5)) << "the badge counts at once";
    EXPECT_TRUE(popLabel->enabled());
    EXPECT_EQ(popLabel->text(), "+5");
    step(60);
    EXPECT_FALSE(popLabel->enabled()) << "the pop has gone";
}

// The shake on a hit is light, dies away back to where the camera was, and stays off while the
// player has muted vibration.
TEST_F(CountPopTest, TheCameraShakesOnlyWithVibrationOn) {
    Load();
    auto* shake = engine::Camera::main()->GetComponent<CameraShake>();
    ASSERT_NE(shake, nullptr);
    const glm::vec3 rest = shake->transform().localPosition();
    engine::Services::haptics().SetMuted(true);
    shake->Shake(0.2f);
    step(3);
    EXPECT_EQ(shake->transform().localPosition(), rest) << "muted: no shake";

    engine::Services::haptics().SetMuted(false);
    shake->Shake(0.2f);
    step(3);
    const float moved = glm::distance(shake->transform().localPosition(), rest);
    EXPECT_GT(moved, 0.f);
    EXPECT_LE(moved, 0.2f * 1.25f);
    step(20);
    EXPECT_EQ(shake->transform().localPosition(), rest) << "back at rest";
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
