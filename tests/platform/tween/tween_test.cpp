#include "platform/tween/tween.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/tween/tween_system.h"
#include "support/world_fixture.h"

using namespace engine;

namespace {

// Frame times that are exact in binary, so loop ends fall on frame boundaries.
constexpr float kFrame = 1.f / 64.f;

class TweenTest : public testing_support::WorldTest {
protected:
    TweenTest() { world.addSystem(&tweens); }
    ~TweenTest() override { world.removeSystem(&tweens); }

    Transform& make(const std::string& name, glm::vec3 localPosition = {}) {
        Transform& t = world.CreateGameObject(name)->transform();
        t.setLocalPosition(localPosition);
        return t;
    }
    void seconds(float s) { step(static_cast<int>(s / kFrame + 0.5f), kFrame); }

    TweenSystem tweens;
};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (int e = 0; e <= static_cast<int>(Ease::InOutBack); ++e) {
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 0.f), 0.f) << "ease " << e;
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 1.f), 1.f) << "ease " << e;
    }
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},   {Ease::OutQuad, 0.5f, 0.75f},   {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutSine, 0.5f, 0.5f},  {Ease::OutBack, 0.58f, 1.1f},  // the overshoot peak
        {Ease::OutBack, 0.2f, 0.7058f}, {Ease::InBack, 0.3f, -0.0802f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-3f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

TEST_F(TweenTest, OutBackMovePassesTheEndValueAndSettlesExactlyOnIt) {
    Transform& member = make("member");
    const glm::vec3 slot{1.f, 0.f, 2.f};
    int completed = 0;
    tween::LocalMove(member, slot, 0.5f).SetEase(Ease::OutBack).OnComplete([&] { ++completed; });

    float furthest = 0.f;
    for (int frame = 0; frame < 32; ++frame) {  // 0.5 s
        step(1, kFrame);
        furthest = std::max(furthest, member.localPosition().z);
        if (frame < 31) {
            EXPECT_EQ(completed, 0) << "frame " << frame;
        }
    }
    EXPECT_GT(furthest, 2.15f) << "out-back overshoots by about 10 %";
    EXPECT_EQ(member.localPosition(), slot);
    EXPECT_EQ(completed, 1);
    step(5, kFrame);
    EXPECT_EQ(member.localPosition(), slot);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, WithoutAnEaseTheCurveIsOutQuad) {
    Transform& t = make("t");
    tween::LocalMoveX(t, 4.f, 1.f);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(t.localPosition().x, 3.f);
}

TEST_F(TweenTest, YoyoForeverReturnsToItsStartAfterEveryEvenLoop) {
    Transform& t = make("t", {0.f, 7.f, 0.f});
    int steps = 0;
    const Tween tw = tween::LocalMoveX(t, 1.f, 0.25f)
                         .SetEase(Ease::Linear)
                         .SetLoops(-1, LoopType::Yoyo)
                         .OnStepComplete([&] { ++steps; })
                         .OnComplete([] { ADD_FAILURE() << "an endless tween never completes"; });
    for (int loop = 1; loop <= 6; ++loop) {
        seconds(0.125f);
        EXPECT_FLOAT_EQ(t.localPosition().x, 0.5f) << "middle of loop " << loop;
        seconds(0.125f);
        EXPECT_FLOAT_EQ(t.localPosition().x, loop % 2 == 0 ? 0.f : 1.f) << "end of loop " << loop;
        EXPECT_EQ(steps, loop);
    }
    EXPECT_EQ(t.localPosition().y, 7.f) << "a one-axis move leaves the other axes alone";
    EXPECT_TRUE(tw.IsActive());
}

TEST_F(TweenTest, RestartLoopsJumpBackToTheStartValue) {
    Transform& t = make("t");
    tween::LocalMoveX(t, 1.f, 0.25f).SetEase(Ease::Linear).SetLoops(3);
    seconds(0.375f);
    EXPECT_FLOAT_EQ(t.localPosition().x, 0.5f) << "half-way through the second loop";
    seconds(0.375f);
    EXPECT_FLOAT_EQ(t.localPosition().x, 1.f);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, SpeedBasedSweepTakesItsDistanceOverItsSpeed) {
    // A detector sweeping 20 units forward at 2 units/s, restarting for ever.
    Transform& parent = make("carrier", {5.f, 0.f, 100.f});
    Transform& detector = make("detector");
    detector.SetParent(&parent, false);
    detector.setLocalPosition({0.f, 0.f, 3.f});
    int sweeps = 0;
    const Tween sweep = tween::LocalMoveZ(detector, 3.f + 20.f, 2.f)
                            .SetSpeedBased()
                            .SetEase(Ease::Linear)
                            .SetLoops(-1, LoopType::Restart)
                            .OnStepComplete([&] { ++sweeps; });
    seconds(5.f);
    EXPECT_FLOAT_EQ(sweep.Duration(), 10.f);
    EXPECT_NEAR(detector.localPosition().z, 13.f, 1e-3f);
    seconds(5.f);
    EXPECT_EQ(sweeps, 1);
    EXPECT_NEAR(detector.localPosition().z, 3.f, 1e-3f) << "each sweep starts again at its start";
    EXPECT_NEAR(detector.position().z, 103.f, 1e-3f) << "measured in the parent's space";
}

TEST_F(TweenTest, TurnsTakeTheWayTheirModeSays) {
    struct Case {
        float fromY, toY;
        RotateMode mode;
        float halfwayY;     // Local Euler y half-way, in [0, 360).
        float secondsAt90;  // Duration at 90 degrees per second.
    };
    const Case cases[] = {
        {350.f, 10.f, RotateMode::Fast, 0.f, 20.f / 90.f},  // through 0, not back round
        {10.f, 350.f, RotateMode::Fast, 0.f, 20.f / 90.f},
        {0.f, 180.f, RotateMode::Fast, 90.f, 2.f},
        {0.f, 270.f, RotateMode::Fast, 315.f, 1.f},  // -90 is shorter than +270
        {0.f, 270.f, RotateMode::FastBeyond360, 135.f, 3.f},
        {0.f, 720.f, RotateMode::FastBeyond360, 0.f, 8.f},  // two full turns
    };
    for (const Case& c : cases) {
        Transform& pivot = make("pivot");
        pivot.setLocalEulerAngles({0.f, c.fromY, 0.f});
        const Tween turn =
            tween::LocalRotate(pivot, {0.f, c.toY, 0.f}, 90.f, c.mode).SetSpeedBased().SetEase(Ease::Linear);
        step(1, 0.f);  // Starts it (reads the start angle) without moving.
        EXPECT_NEAR(turn.Duration(), c.secondsAt90, 1e-4f) << c.fromY << " -> " << c.toY;
        for (float left = turn.Duration() / 2.f; left > 0.f; left -= 0.25f) world.Step(std::min(left, 0.25f));
        const float y = pivot.localEulerAngles().y;
        EXPECT_NEAR(math::DeltaAngle(y, c.halfwayY), 0.f, 0.05f)
            << c.fromY << " -> " << c.toY << " read " << y;
        turn.Kill();
    }
}

TEST_F(TweenTest, KillLeavesTheValueWhereItIsAndCompleteJumpsToTheEnd) {
    Transform& a = make("a");
    Transform& b = make("b");
    int callbacksA = 0, stepsB = 0, completedB = 0;
    const Tween ta = tween::LocalMoveX(a, 1.f, 0.5f)
                         .SetEase(Ease::Linear)
                         .OnComplete([&] { ++callbacksA; })
                         .OnStepComplete([&] { ++callbacksA; });
    const Tween tb = tween::LocalMoveX(b, 1.f, 0.5f)
                         .SetEase(Ease::Linear)
                         .SetLoops(2, LoopType::Yoyo)
                         .OnStepComplete([&] { ++stepsB; })
                         .OnComplete([&] { ++completedB; });
    seconds(0.25f);
    ta.Kill();
    tb.Kill(true);
    EXPECT_FLOAT_EQ(a.localPosition().x, 0.5f);
    EXPECT_EQ(callbacksA, 0);
    EXPECT_FLOAT_EQ(b.localPosition().x, 0.f) << "two yoyo loops end where they began";
    EXPECT_EQ(completedB, 1);
    EXPECT_EQ(stepsB, 0) << "a forced end is not a loop end";
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    seconds(0.5f);
    EXPECT_FLOAT_EQ(a.localPosition().x, 0.5f);
    EXPECT_EQ(completedB, 1);
}

TEST_F(TweenTest, CompletingATweenThatHasNotStartedUsesTheValueAtTheKill) {
    Transform& t = make("t", {2.f, 0.f, 0.f});
    const Tween tw = tween::LocalMoveY(t, 5.f, 1.f).SetDelay(1.f);
    t.setLocalPosition({3.f, 0.f, 0.f});
    tw.Kill(true);
    EXPECT_EQ(t.localPosition(), glm::vec3(3.f, 5.f, 0.f));
}

TEST_F(TweenTest, RestartJumpsBackAndWaitsItsDelayAgain) {
    Transform& t = make("t");
    int completed = 0;
    const Tween tw = tween::LocalMoveX(t, 1.f, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f).OnComplete([&] {
        ++completed;
    });
    seconds(0.25f);
    EXPECT_EQ(t.localPosition().x, 0.f) << "still in its delay";
    seconds(0.25f);
    EXPECT_FLOAT_EQ(t.localPosition().x, 0.5f);

    tw.Restart();
    EXPECT_EQ(t.localPosition().x, 0.f) << "jumps back at once";
    seconds(0.25f);
    EXPECT_EQ(t.localPosition().x, 0.f) << "waits its delay again";
    seconds(0.25f);
    EXPECT_FLOAT_EQ(t.localPosition().x, 0.5f);
    seconds(0.25f);
    EXPECT_FLOAT_EQ(t.localPosition().x, 1.f);
    EXPECT_EQ(completed, 1);

    tw.Restart();  // Ended: the handle does nothing.
    seconds(0.25f);
    EXPECT_FLOAT_EQ(t.localPosition().x, 1.f);
}

TEST_F(TweenTest, ATweenWhoseTargetOrLinkIsDestroyedEndsQuietly) {
    GameObject* doomed = world.CreateGameObject("doomed");
    Transform& pivot = make("pivot");
    GameObject* owner = world.CreateGameObject("owner");
    int callbacks = 0;
    const Tween onDoomed = tween::LocalMoveX(doomed->transform(), 1.f, 0.5f).OnComplete([&] { ++callbacks; });
    const Tween linked = tween::LocalMoveX(pivot, 1.f, 0.5f).SetLink(owner).OnComplete([&] { ++callbacks; });
    seconds(0.125f);
    world.Destroy(doomed);
    world.Destroy(owner);
    step(1, kFrame);  // Both go at the end of this frame.
    const float stoppedAt = pivot.localPosition().x;
    seconds(0.5f);
    EXPECT_FALSE(onDoomed.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(pivot.localPosition().x, stoppedAt);
    onDoomed.Kill(true);  // Safe on an ended tween.
}

TEST_F(TweenTest, AStaleHandleNeverReachesTheTweenThatReusesItsSlot) {
    Transform& t = make("t");
    const Tween first = tween::LocalMoveX(t, 1.f, 0.125f);
    seconds(0.25f);  // Ends and returns its slot.
    const Tween second = tween::LocalMoveX(t, 2.f, 0.25f);
    first.Kill();
    first.Pause();
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_NE(first, second);
}

TEST_F(TweenTest, TweensOnOneTargetRunSideBySideInStartOrder) {
    Transform& member = make("member");
    // A newer formation starts on top of a running one; both keep running, the newer writes last.
    tween::LocalMove(member, {4.f, 0.f, 4.f}, 0.5f);
    seconds(0.25f);
    tween::LocalMove(member, {1.f, 0.f, 1.f}, 0.5f);
    tween::LocalMoveY(member, 3.f, 0.5f);
    EXPECT_EQ(tweens.activeCount(), 3u);
    seconds(0.25f);
    EXPECT_EQ(tweens.activeCount(), 2u) << "the first one completed by itself";
    seconds(0.25f);
    EXPECT_EQ(member.localPosition(), glm::vec3(1.f, 3.f, 1.f));
}

TEST_F(TweenTest, KillAllEndsOnlyTheTweensOfOneTarget) {
    Transform& pivot = make("pivot");
    Transform& other = make("other");
    int completed = 0;
    tween::LocalMoveX(pivot, 1.f, 1.f).OnComplete([&] { ++completed; });
    tween::LocalRotate(pivot, {0.f, 90.f, 0.f}, 1.f).SetLoops(-1).OnComplete([&] { ++completed; });
    const Tween keep = tween::LocalMoveX(other, 1.f, 1.f);
    seconds(0.25f);
    EXPECT_EQ(tween::KillAll(pivot, true), 2);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(pivot.localPosition().x, 1.f);
    EXPECT_NEAR(pivot.localEulerAngles().y, 90.f, 1e-3f)
        << "an endless turn completes at the end of its loop";
    EXPECT_TRUE(keep.IsActive());
    EXPECT_EQ(tween::KillAll(pivot), 0);
}

TEST_F(TweenTest, ACompletionMayStopTheTargetsTweensAndStartTheNextMove) {
    // Swing out, then back: each move first stops every tween of the pivot.
    Transform& pivot = make("pivot");
    std::vector<std::string> events;
    tween::LocalRotate(pivot, {0.f, 0.f, 60.f}, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
        events.push_back("out done");
        tween::KillAll(pivot);
        tween::LocalRotate(pivot, {0.f, 0.f, 0.f}, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
            events.push_back("back done");
        });
    });
    seconds(0.25f);
    EXPECT_EQ(events, std::vector<std::string>{"out done"});
    EXPECT_NEAR(pivot.localEulerAngles().z, 60.f, 1e-3f) << "the swing back starts next frame";
    seconds(0.125f);
    EXPECT_NEAR(pivot.localEulerAngles().z, 30.f, 1e-3f);
    seconds(0.125f);
    EXPECT_EQ(events, (std::vector<std::string>{"out done", "back done"}));
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, TimeScaleZeroAndPauseHoldTweens) {
    Transform& t = make("t");
    const Tween tw = tween::LocalMoveX(t, 1.f, 0.5f).SetEase(Ease::Linear);
    seconds(0.125f);
    Time::setTimeScale(0.f);
    seconds(1.f);
    Time::setTimeScale(1.f);
    EXPECT_FLOAT_EQ(t.localPosition().x, 0.25f);
    tw.Pause();
    EXPECT_FALSE(tw.IsPlaying());
    seconds(1.f);
    EXPECT_FLOAT_EQ(t.localPosition().x, 0.25f);
    tw.Play();
    seconds(0.125f);
    EXPECT_FLOAT_EQ(t.localPosition().x, 0.5f);
}

TEST_F(TweenTest, LookAtAndWorldMovesEndOnTheirWorldTargets) {
    Transform& parent = make("parent", {10.f, 0.f, 0.f});
    parent.setLocalEulerAngles({0.f, 90.f, 0.f});
    parent.setLocalScale(glm::vec3(2.f));
    Transform& child = make("child");
    child.SetParent(&parent, false);
    Transform& dancer = make("dancer", {0.f, 0.f, 5.f});

    tween::Move(child, {1.f, 2.f, 3.f}, 0.5f);
    tween::LookAt(dancer, {0.f, 0.f, 0.f}, 0.5f);
    seconds(0.5f);
    EXPECT_NEAR(glm::distance(child.position(), glm::vec3(1.f, 2.f, 3.f)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::distance(dancer.forward(), math::kBack), 0.f, 1e-4f);
}

TEST_F(TweenTest, WithoutATweenSystemATweenIsRefusedWithAnError) {
    world.removeSystem(&tweens);
    Transform& t = make("lonely");
    const Tween tw = tween::LocalMoveX(t, 1.f, 0.5f).OnComplete([] { ADD_FAILURE(); });
    EXPECT_FALSE(tw.IsActive());
    EXPECT_TRUE(log.contains("tween on \"lonely\" ignored: the world has no TweenSystem", LogLevel::Error));
    world.addSystem(&tweens);
}

}  // namespace
