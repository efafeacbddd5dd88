// The player's launcher: the aim from the drag, the apex height rule, the launch, the drawn row
// of dots and its cut at the first contact, homing on the opposing crowd, and the closed gate.
#include <cmath>

#include "throwing/launcher_fixture.h"

namespace match_test {
namespace {

constexpr float kTol = 1e-4f;

// Where the drag puts the target: `ahead` along the aim turned by `degrees` to the right.
glm::vec3 AimOffset(float ahead, float degrees) {
    const float a = degrees * engine::math::kDeg2Rad;
    return {ahead * std::sin(a), -1.8f, ahead * std::cos(a)};
}

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

TEST_F(LauncherTest, FirstAimingFrameAfterAPressPutsTheTargetAheadAndBelowWithoutTurning) {
    script.press(At(0.5f, 0.5f));
    step();
    ExpectNear(TargetOffset(), AimOffset(7.9f, 0.f), kTol);
    EXPECT_TRUE(target->gameObject().activeSelf());
    EXPECT_TRUE(launcher->canDraw);
}

// The arc and the target show only while a finger is down on the play area: not when throwing
// opens with no finger down, not for a finger that was already down when throwing opened, and
// not after the release.
TEST_F(LauncherTest, NoArcOrTargetShowsWithoutAFingerDownOnThePlayArea) {
    const auto expectNothingShown = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(ActiveDots(), 0);
        EXPECT_FALSE(target->gameObject().activeSelf());
        EXPECT_FALSE(hitMarker->gameObject().activeSelf());
    };
    script.moveTo(At(0.5f, 0.5f));  // the pointer rests where the play button was tapped
    step(3);
    expectNothingShown("throwing open, no finger down");

    script.press(At(0.5f, 0.5f));
    step(2);
    EXPECT_EQ(ActiveDots(), kNumPoints) << "a press on the play area draws";
    EXPECT_TRUE(target->gameObject().activeSelf());
    script.release();
    step(2);
    expectNothingShown("after the release");

    GameManager::Instance().CanThrowBall = false;
    script.press(At(0.5f, 0.5f));
    step();
    GameManager::Instance().CanThrowBall = true;
    script.moveTo(At(0.6f, 0.6f));
    step(3);
    expectNothingShown("a finger down since before throwing opened");
}

TEST_F(LauncherTest, DragsTurnAndPushTheTargetFromThePressPoint) {
    struct Case {
        const char* name;
        glm::vec2 drag;  // screen fractions from the press point
        float ahead;
        float degrees;
    };
    const Case cases[] = {
        {"up a tenth of the height", {0.f, 0.1f}, 12.64f, 0.f},
        {"right a tenth of the width", {0.1f, 0.f}, 7.9f, 8.64f},
        {"left a tenth of the width", {-0.1f, 0.f}, 7.9f, -8.64f},
        {"far down: never nearer than the least reach", {0.f, -0.4f}, 1.422f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script.press(At(0.5f, 0.5f)).nextFrame().moveTo(At(0.5f + c.drag.x, 0.5f + c.drag.y)).nextFrame();
        step(2);
        ExpectNear(TargetOffset(), AimOffset(c.ahead, c.degrees), 1e-3f);
        script.release();
        step();
    }
}

TEST_F(LauncherTest, ApexHeightIsASeventhOfTheTargetsDistanceWithinItsBounds) {
    struct Case {
        float ahead;
        float height;
    };
    const Case cases[] = {{14.f, 2.f}, {70.f, 9.f}, {0.5f, 1.f / 7.f}, {-3.f, 1.f / 7.f}};
    script.press(At(0.5f, 0.5f));
    step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ahead);
        // The finger is held off its reference point, so the aim runs and reads the target first.
        target->setPosition(kLauncher + glm::vec3(0.f, -1.8f, c.ahead));
        step();
        EXPECT_NEAR(launcher->hieght, c.height, kTol);
    }
}

TEST_F(LauncherTest, ReleaseLaunchesTheWaitingBallAlongTheDrawnArcAndANewBallWaitsAtOnce) {
    // A drag that puts the target 14 ahead, so the apex height is 2 from the frame after.
    const float reach = 14.f / (2.f * 30.f * 0.79f);
    script.press(At(0.5f, 0.5f))
        .nextFrame()
        .moveTo(At(0.5f, 0.5f + reach - 1.f / 6.f))
        .nextFrame(3)
        .release();
    step(4);
    ASSERT_NEAR(launcher->hieght, 2.f, 1e-3f);
    engine::GameObject* ball = launcher->projectile.get();
    engine::Transform* companion = ball->transform().GetChild(0);

    // T = (√2 + √3.8) / 3 for g = −18, h = 2, dY = −1.8; the dots stand at T·i/n.
    const float T = (std::sqrt(2.f) + std::sqrt(3.8f)) / 3.f;
    EXPECT_NEAR(T, 1.121f, 1e-3f);
    const glm::vec3 initVel(0.f, 6.f * std::sqrt(2.f), 14.f / T);
    for (int i : {1, 5, 9}) {
        const float t = T * static_cast<float>(i) / kNumPoints;
        ExpectNear(DotPosition(i), kLauncher + initVel * t + glm::vec3(0.f, -9.f * t * t, 0.f), 2e-3f);
    }

    step();  // the release
    EXPECT_EQ(engine::Physics::gravity(), glm::vec3(0.f, -18.f, 0.f));
    EXPECT_EQ(ball->transform().parent(), nullptr);
    const auto* body = ball->GetComponent<engine::Rigidbody>();
    EXPECT_TRUE(body->useGravity);
    ExpectNear(body->velocity(), initVel, 2e-3f);
    EXPECT_NEAR(body->velocity().y, 8.485f, 1e-3f);
    EXPECT_EQ(companion->parent(), nullptr);
    EXPECT_EQ(companion->GetComponent<follow>()->Ball.get(), ball);

    ASSERT_NE(launcher->projectile.get(), ball);
    EXPECT_EQ(launcher->projectile->transform().parent(), &player->transform());
    ExpectNear(launcher->projectile->transform().position(), kLauncher, kTol);
    EXPECT_EQ(launcher->projectile->transform().childCount(), 1);

    EXPECT_FALSE(launcher->canDraw);
    EXPECT_FALSE(target->gameObject().activeSelf());
    ExpectNear(TargetOffset(), {0.f, 0.f, 5.f}, kTol);
    EXPECT_EQ(ActiveDots(), 0);
}

TEST_F(LauncherTest, ReleasingWithoutMovingLaunchesTowardTheFirstAimingFramesTarget) {
    script.press(At(0.3f, 0.6f)).nextFrame().release();
    step();
    const float h = launcher->hieght;
    engine::GameObject* ball = launcher->projectile.get();
    step();
    const float T = (std::sqrt(h) + std::sqrt(h + 1.8f)) / 3.f;
    ExpectNear(ball->GetComponent<engine::Rigidbody>()->velocity(), {0.f, 6.f * std::sqrt(h), 7.9f / T},
               1e-3f);
}

// The physics carries the launched ball along the drawn parabola: it comes down through the
// target's height at the target, within 0.03, for near, far, turned and high arcs.
TEST_F(LauncherTest, ALaunchedBallComesDownOnTheTargetItsArcEndsAt) {
    struct Case {
        const char* name;
        glm::vec2 drag;  // screen fractions from the press point
    };
    const Case cases[] = {
        {"the first aiming frame's target", {0.f, 0.f}},
        {"near, the least reach", {0.f, -0.4f}},
        {"far and turned right", {0.2f, 0.25f}},
        {"farthest: the apex height at its bound", {-0.1f, 0.6f}},
    };
    constexpr float kGameFrame = 1.f / 60.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script.press(At(0.5f, 0.2f));
        step(1, kGameFrame);
        script.moveTo(At(0.5f + c.drag.x, 0.2f + c.drag.y));
        step(3, kGameFrame);  // the apex height follows the new target from the frame after
        const glm::vec3 aim = target->position();
        engine::GameObject* ball = launcher->projectile.get();
        script.release();
        step(1, kGameFrame);
        ASSERT_EQ(ball->transform().parent(), nullptr) << "launched";

        glm::vec3 previous = ball->transform().position();
        bool crossed = false;
        for (int frame = 0; frame < 600 && !crossed; ++frame) {
            step(1, kGameFrame);
            const glm::vec3 now = ball->transform().position();
            if (now.y < aim.y) {
                // Between two physics steps the path is all but straight (it bends by g dt² / 8).
                const glm::vec3 landed =
                    previous + (now - previous) * ((previous.y - aim.y) / (previous.y - now.y));
                EXPECT_LT(glm::distance(landed, aim), 0.03f)
                    << "landed at " << landed.x << ", " << landed.z << " for " << aim.x << ", " << aim.z;
                crossed = true;
            }
            previous = now;
        }
        EXPECT_TRUE(crossed);
        world.Destroy(ball);
    }
}

TEST_F(LauncherTest, FirstContactCutsTheRowShowsTheHitMarkerAndMarksAnOpposingMemberForHoming) {
    struct Case {
        int layer;
        bool homing;
    };
    for (const Case c : {Case{Trajectory::kOpponentLayer, true}, Case{5, false}}) {
        SCOPED_TRACE(c.layer);
        script.press(At(0.5f, 0.5f));
        step(3);
        EXPECT_EQ(ActiveDots(), kNumPoints) << "a path without contact";
        EXPECT_TRUE(target->gameObject().activeSelf());
        EXPECT_FALSE(hitMarker->gameObject().activeSelf());

        // A small box across the segment between dots 3 and 4.
        const glm::vec3 from = DotPosition(3);
        const glm::vec3 to = DotPosition(4);
        engine::GameObject* member = world.CreateGameObject("Member");
        member->setLayer(c.layer);
        member->transform().setPosition((from + to) / 2.f);
        member->AddComponent<engine::BoxCollider>()->size = glm::vec3(0.2f);
        engine::RaycastHit expected;
        ASSERT_TRUE(engine::Physics::Linecast(from, to, engine::Physics::kAllLayers, expected));

        step();
        for (int i = 0; i < kNumPoints; ++i)
            EXPECT_EQ(launcher->points[static_cast<size_t>(i)]->gameObject().activeSelf(), i <= 3) << i;
        EXPECT_FALSE(target->gameObject().activeSelf());
        EXPECT_TRUE(hitMarker->gameObject().activeSelf());
        ExpectNear(hitMarker->position(), expected.point, kTol);
        ExpectNear(hitMarker->forward(), engine::math::kForward, kTol);

        Ball* launched = WaitingBall();
        engine::GameObject* rider = &launched->transform().GetChild(0)->gameObject();
        script.release();
        step();
        EXPECT_EQ(launched->IsOppentDetect, c.homing);
        if (c.homing) {
            EXPECT_EQ(launched->target.get(), &member->transform());
        }
        // Out of the way of the next path.
        world.Destroy(member);
        world.Destroy(&launched->gameObject());
        world.Destroy(rider);
        step();
    }
}

TEST_F(LauncherTest, NothingIsDrawnOrThrownWhileThrowingIsClosed) {
    struct Case {
        const char* name;
        bool* flag;
        bool closed;
    };
    const Case cases[] = {
        {"CanThrowBall", &GameManager::Instance().CanThrowBall, false},
        {"isPlaying", &GameManager::Instance().isPlaying, false},
        {"IsGamePlaying", &level->IsGamePlaying, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *c.flag = c.closed;
        engine::GameObject* waiting = launcher->projectile.get();
        script.press(At(0.5f, 0.5f)).nextFrame().moveTo(At(0.6f, 0.6f)).nextFrame().release();
        for (int frame = 0; frame < 3; ++frame) {
            step();
            EXPECT_EQ(ActiveDots(), 0);
        }
        EXPECT_EQ(launcher->projectile.get(), waiting);
        EXPECT_EQ(waiting->transform().parent(), &player->transform()) << "not launched";
        *c.flag = !c.closed;
    }
}

TEST_F(LauncherTest, UpdateProjectileValuesReloadsTheTuningAndPassesItOn) {
    GameManager& game = GameManager::Instance();
    game.HorizontalSpeedValue(0.5f);
    game.VerticalSpeedValue(0.25f);
    game.VerticalHeightValue(0.2f);
    game.MovementSpeed(7.f);
    game.DistanceToThrow(15.f);
    launcher->UpdateProjectileValues();
    EXPECT_EQ(launcher->moveSpeedHorizontal, 0.5f);
    EXPECT_EQ(launcher->moveSpeedVertical, 0.25f);
    EXPECT_FLOAT_EQ(launcher->Maxhieght, 3.f);
    EXPECT_EQ(player->MovementSpeed, 7.f);
    EXPECT_EQ(opponent->MovementSpeed, 7.f);
    EXPECT_EQ(detector->DistanceToThrow, 15.f);
}

class SmallPoolLauncherTest : public LauncherTest {
protected:
    SmallPoolLauncherTest() : LauncherTest(3) {}
};

TEST_F(SmallPoolLauncherTest, APoolShorterThanThePathEndsTheRowEarlyInsteadOfFailing) {
    script.press(At(0.5f, 0.5f));
    step(2);
    EXPECT_EQ(ActiveDots(), 3);
    EXPECT_TRUE(target->gameObject().activeSelf());
}

}  // namespace
}  // namespace match_test
