// The running figure's pose from its animation state.
#include "platform/render/figure_pose.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "render_fixture.h"

namespace {

using engine::FigureMotion;
using engine::FigurePart;
using engine::FigurePose;

engine::FigurePose Pose(FigureMotion motion, float t) {
    FigurePose pose;
    engine::PoseFigure(motion, t, pose);
    return pose;
}

// The far end of a limb (the bottom of its unit box), in figure space.
glm::vec3 EndOf(const FigurePose& pose, FigurePart limb) {
    return glm::vec3(pose[limb] * glm::vec4(0, -0.5f, 0, 1));
}

TEST(FigurePose, RunningLegsSwapBetweenAQuarterAndThreeQuarters) {
    const FigurePose quarter = Pose(FigureMotion::Run, 0.25f);
    const FigurePose threeQuarters = Pose(FigureMotion::Run, 0.75f);

    // At a quarter the left foot is forward (+Z) and the right one back; at three quarters the
    // other way round, by the same amount.
    const float leftForward = EndOf(quarter, FigurePart::LeftLeg).z;
    EXPECT_GT(leftForward, 0.2f);
    EXPECT_LT(EndOf(quarter, FigurePart::RightLeg).z, -0.2f);
    EXPECT_NEAR(EndOf(threeQuarters, FigurePart::RightLeg).z, leftForward, 1e-5f);
    EXPECT_NEAR(EndOf(threeQuarters, FigurePart::LeftLeg).z, -leftForward, 1e-5f);
    // Each arm swings against the leg on its side.
    EXPECT_LT(EndOf(quarter, FigurePart::LeftArm).z, 0.f);
    EXPECT_GT(EndOf(quarter, FigurePart::RightArm).z, 0.f);
}

TEST(FigurePose, OnlyTheFractionOfTheNormalisedTimeCounts) {
    const FigurePose a = Pose(FigureMotion::Run, 0.25f);
    const FigurePose b = Pose(FigureMotion::Run, 3.25f);
    for (int p = 0; p < engine::kFigurePartCount; ++p)
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) EXPECT_NEAR(a.parts[p][c][r], b.parts[p][c][r], 1e-4f);
}

TEST(FigurePose, DanceRaisesTheArmsAndIdleKeepsThemDown) {
    const float headHeight = glm::vec3(Pose(FigureMotion::Idle, 0.f)[FigurePart::Head][3]).y;
    for (float t : {0.f, 0.3f, 0.6f}) {
        const FigurePose dance = Pose(FigureMotion::Dance, t);
        EXPECT_GT(EndOf(dance, FigurePart::LeftArm).y, headHeight) << "t = " << t;
        EXPECT_GT(EndOf(dance, FigurePart::RightArm).y, headHeight) << "t = " << t;
        const FigurePose idle = Pose(FigureMotion::Idle, t);
        EXPECT_LT(EndOf(idle, FigurePart::LeftArm).y, 1.f) << "t = " << t;
        // Standing: the feet stay on the ground.
        EXPECT_NEAR(EndOf(idle, FigurePart::LeftLeg).y, 0.f, 0.03f) << "t = " << t;
    }
    // The hop lifts the whole figure off the ground.
    EXPECT_GT(EndOf(Pose(FigureMotion::Dance, 0.25f), FigurePart::LeftLeg).y, 0.05f);
}

TEST(FigurePose, StatesNameTheMotions) {
    EXPECT_EQ(engine::FigureMotionFromState("Run"), FigureMotion::Run);
    EXPECT_EQ(engine::FigureMotionFromState("Dance"), FigureMotion::Dance);
    EXPECT_EQ(engine::FigureMotionFromState("Idle"), FigureMotion::Idle);
    EXPECT_EQ(engine::FigureMotionFromState("Wave"), FigureMotion::Idle);
    EXPECT_EQ(engine::FigureMotionFromState(""), FigureMotion::Idle);
}

// A figure on an object with an Animator is posed from the animator's state.
class AnimatedFigureTest : public render_test::RenderTest {
protected:
    AnimatedFigureTest() { world.addSystem(&animation); }
    ~AnimatedFigureTest() override { world.removeSystem(&animation); }
    engine::AnimationSystem animation;
};

TEST_F(AnimatedFigureTest, PosedFromTheAnimatorsStateAndTime) {
    addCamera();
    auto controller = engine::CreateAsset<engine::AnimatorController>();
    controller->states = {{"Idle", 1.f, true, 1.f, {}}, {"Run", 1.f, true, 1.f, {}}};
    controller->transitions = {{"", "Run", "Run", true}};
    controller->Refresh();

    engine::MeshRenderer* figure = addRenderer(engine::MeshKind::Figure, material(engine::Color::White()));
    auto* animator = figure->gameObject().AddComponent<engine::Animator>();
    animator->controller = controller;
    // The renderer's own motion is ignored while an animator plays.
    figure->setFigureMotion(FigureMotion::Dance, 0.5f);

    auto leftFootZ = [&] {
        const engine::DrawList& list = renderer->drawList();
        const auto& b = list.batches.at(0);  // the box parts: torso, arms, then legs
        const glm::mat4& leftLeg = list.instances.at(b.first + 3).model;
        return glm::vec3(leftLeg * glm::vec4(0, -0.5f, 0, 1)).z;
    };

    step(1);  // enters Idle
    EXPECT_NEAR(leftFootZ(), 0.f, 0.05f);
    animator->SetTrigger("Run");
    step(1);          // takes the transition; time restarts at 0
    step(12, 0.02f);  // 0.24 s into a one-second run cycle
    EXPECT_GT(leftFootZ(), 0.2f);
}

}  // namespace
