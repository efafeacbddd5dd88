// The opponent's side: the difficulty rolls, the judging rules for each kind of target at the
// distance limits, the sweep, the arc throw and the ball that follows each flight.
#include <cmath>
#include <vector>

#include "throwing/opponent_fixture.h"

namespace match_test {
namespace {

using Hit = AimTriggered::HitPriority;
using Madness = AimTriggered::MadnessPriority;

TEST_F(OpponentTest, RollsSucceedAtTheirLevelsOddsAndRepeatUnderTheSameSeed) {
    struct Case {
        Hit level;
        double rate;
    };
    constexpr int kRolls = 20000;
    engine::Random::InitState(42);
    for (const Case c :
         {Case{Hit::Easy, 0.2}, Case{Hit::Normal, 0.5}, Case{Hit::Hard, 0.7}, Case{Hit::MoreHard, 1.0}}) {
        SCOPED_TRACE(static_cast<int>(c.level));
        int hits = 0;
        for (int i = 0; i < kRolls; ++i) hits += detector->CalculateHitPriority(c.level) ? 1 : 0;
        EXPECT_NEAR(static_cast<double>(hits) / kRolls, c.rate, 0.015);
    }

    auto madnessRun = [&] {
        engine::Random::InitState(7);
        std::vector<bool> results;
        for (int i = 0; i < 64; ++i) results.push_back(detector->CalculateMadnessPriority(Madness::Normal));
        return results;
    };
    EXPECT_EQ(madnessRun(), madnessRun());

    // A level outside the enumeration draws nothing and answers with the latest roll.
    NextRolls(1, 10);
    ASSERT_TRUE(detector->CalculateHitPriority(Hit::Easy));
    EXPECT_TRUE(detector->CalculateHitPriority(static_cast<Hit>(7)));
    EXPECT_FALSE(detector->CalculateHitPriority(Hit::Hard)) << "the 10 was still the next draw";
}

TEST_F(OpponentTest, JudgingRulesAtTheDistanceLimits) {
    using K = Kind;
    struct Case {
        const char* name;
        Kind kind;
        bool playersLane;  // for a double switch aim: the right one of its pair
        bool positive;
        float distance;
        bool rollsSucceed;  // every roll this contact makes
        bool latestHitRoll;
        bool ready;
        bool free;
        bool thrown;
    };
    const Case cases[] = {
        {"A player's positive obstacle at the limit", K::Obstacle, true, true, 12, true, true, true, true,
         false},
        {"A player's positive obstacle beyond it", K::Obstacle, true, true, 13, true, false, true, false,
         true},
        {"A ... but the hit roll fails", K::Obstacle, true, true, 13, false, true, true, true, false},
        {"A ... but a throw is under way", K::Obstacle, true, true, 13, true, true, false, true, false},
        {"A own positive obstacle is passed over", K::Obstacle, false, true, 13, true, true, true, true,
         false},
        {"A player's negative obstacle at the limit", K::Obstacle, true, false, 12, true, true, true, true,
         false},
        {"A player's negative obstacle, mad roll", K::Obstacle, true, false, 13, true, false, true, true,
         true},
        {"A ... but the thrower is not free", K::Obstacle, true, false, 13, true, true, true, false, false},
        {"A ... but the madness roll fails", K::Obstacle, true, false, 13, false, true, true, true, false},
        {"A own negative obstacle at the limit", K::Obstacle, false, false, 12, true, true, true, true,
         false},
        {"A own negative obstacle beyond it, no rolls", K::Obstacle, false, false, 13, false, false, true,
         true, true},
        {"A ... but the thrower is not free", K::Obstacle, false, false, 13, true, true, true, false, false},

        {"B player's positive gate at the limit", K::ConvertingGate, true, true, 12, true, true, true, true,
         false},
        {"B player's positive gate, latest hit roll", K::ConvertingGate, true, true, 13, false, true, true,
         false, true},
        {"B ... no new hit roll is made", K::ConvertingGate, true, true, 13, true, false, true, true, false},
        {"B player's negative gate, mad roll", K::ConvertingGate, true, false, 13, true, true, true, false,
         true},
        {"B ... but the madness roll fails", K::ConvertingGate, true, false, 13, false, true, true, true,
         false},
        {"B own negative gate at 8", K::ConvertingGate, false, false, 8, true, true, true, true, false},
        {"B own negative gate at 9, no rolls", K::ConvertingGate, false, false, 9, false, false, true, true,
         true},
        {"B ... but a throw is under way", K::ConvertingGate, false, false, 9, true, true, false, true,
         false},
        {"B own positive gate", K::ConvertingGate, false, true, 20, true, true, true, true, false},

        {"C player's positive gate at the limit", K::SwitchingGate, true, true, 12, true, true, true, true,
         false},
        {"C player's positive gate, hit roll", K::SwitchingGate, true, true, 13, true, false, true, false,
         true},
        {"C ... a new hit roll fails", K::SwitchingGate, true, true, 13, false, true, true, true, false},
        {"C player's negative gate, both rolls", K::SwitchingGate, true, false, 13, true, false, true, true,
         true},
        {"C ... but the madness roll fails", K::SwitchingGate, true, false, 13, false, true, true, true,
         false},
        {"C own negative gate at 8", K::SwitchingGate, false, false, 8, true, true, true, true, false},
        {"C own negative gate at 9, no rolls", K::SwitchingGate, false, false, 9, false, false, true, true,
         true},
        {"C own positive gate", K::SwitchingGate, false, true, 20, true, true, true, true, false},

        {"D the right aim", K::DoubleSwitchAim, true, false, 20, true, true, true, true, false},
        {"D an aim showing positive", K::DoubleSwitchAim, false, true, 20, true, true, true, true, false},
        {"D at the limit", K::DoubleSwitchAim, false, false, 12, true, true, true, true, false},
        {"D beyond it, latest hit roll", K::DoubleSwitchAim, false, false, 13, false, true, true, false,
         true},
        {"D ... no new hit roll is made", K::DoubleSwitchAim, false, false, 13, true, false, true, true,
         false},
    };
    detector->DistanceToThrow = 12.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* aim = MakeTarget(c.kind, c.playersLane, c.positive, c.distance);
        NextRolls(c.latestHitRoll ? 1 : 10);
        detector->CalculateHitPriority(Hit::Normal);
        // Every level but MoreHard fails a roll of 10; MoreHard succeeds on anything.
        const bool easy = c.rollsSucceed;
        detector->_hitPriority = easy ? Hit::MoreHard : Hit::Normal;
        detector->_madnessPriority = easy ? Madness::MoreHard : Madness::Normal;
        NextRolls(10, 10);
        thrower->IsBallThrowed = !c.ready;
        thrower->IsCanDetected = c.free;
        thrower->Target = nullptr;

        Contact(*aim);
        EXPECT_EQ(thrower->Target.get() == &aim->transform(), c.thrown);
        if (c.thrown) {
            EXPECT_FALSE(thrower->IsCanDetected);
            EXPECT_TRUE(thrower->AllAims.empty());
        }
        thrower->StopAllCoroutines();
    }

    engine::GameObject* untagged = MakeTarget(Kind::ConvertingGate, false, false, 20);
    untagged->setTag("Untagged");
    thrower->IsBallThrowed = false;
    thrower->IsCanDetected = true;
    Contact(*untagged);
    EXPECT_EQ(thrower->Target.get(), nullptr) << "only targets tagged Aim are judged";
}

TEST_F(OpponentTest, SweepLoopsForwardAndRestartsAtEachThrowDecision) {
    constexpr float kFrame = 1.f / 64.f;
    const float startZ = detector->transform().localPosition().z;
    step(1, kFrame);
    EXPECT_EQ(detector->DistanceToThrow, 12.f) << "the tuned distance, read at the start";
    step(192, kFrame);  // 3 s in: 2 units a second
    EXPECT_NEAR(detector->transform().localPosition().z, startZ + 6.f, 0.1f);
    step(480, kFrame);  // 10.5 s in: one 20-unit sweep is over and the next has begun
    EXPECT_NEAR(detector->transform().localPosition().z, startZ + 1.f, 0.1f);

    engine::GameObject* aim = MakeTarget(Kind::ConvertingGate, false, false, 9);
    Contact(*aim);
    ASSERT_EQ(thrower->Target.get(), &aim->transform());
    step(1, kFrame);
    EXPECT_NEAR(detector->transform().localPosition().z, startZ, 0.05f) << "back at the sweep's start";
}

TEST_F(OpponentTest, ThrowAtATarget19Point6AwayFliesTwoSecondsAndANewBallFollowsHalfASecondLater) {
    constexpr float kFrame = 1.f / 64.f;
    thrower->StartCoroutine(thrower->InstantiateBall(0.f));
    step(1, kFrame);
    engine::Transform* ball = thrower->Projectile.get();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->parent(), &thrower->transform());
    EXPECT_EQ(ball->GetComponent<Ball>()->aiProjectile.get(), thrower);
    const glm::vec3 start = ball->position();

    engine::GameObject* goal = world.CreateGameObject("Goal");
    goal->transform().setPosition(start + glm::vec3(0.f, 0.f, 19.6f));
    engine::GameObject* second = world.CreateGameObject("Second");
    thrower->AllAims = {goal, second};
    thrower->ChechAim();
    EXPECT_EQ(thrower->Target.get(), &goal->transform()) << "the first entry; the second is dropped";
    EXPECT_TRUE(thrower->AllAims.empty());

    int flightFrames = 0;
    float peak = 0.f;
    glm::vec3 previous = ball->position();
    glm::vec3 firstStep{0.f};
    while (thrower->Projectile && flightFrames < 400) {
        step(1, kFrame);
        const glm::vec3 now = ball->position();
        if (now != previous) {
            if (flightFrames == 0) firstStep = now - previous;
            ++flightFrames;
        }
        peak = std::max(peak, now.y - start.y);
        previous = now;
    }
    // v = √(9.8·19.6) = 13.86 at 45°: Vx = Vy = 9.8, T = 2 s. The first frame's rise is the
    // arc's own, 9.8 dt − 9.8 dt² / 2.
    const glm::vec3 firstVelocity = firstStep / kFrame;
    EXPECT_NEAR(firstVelocity.z, 9.8f, 1e-3f);
    EXPECT_NEAR(firstVelocity.y, 9.8f - 4.9f * kFrame, 1e-3f);
    EXPECT_EQ(flightFrames, 128) << "2 s of 1/64 s frames";
    EXPECT_NEAR(peak, 19.6f / 4.f, 1e-3f);
    EXPECT_NEAR(glm::distance(ball->position(), goal->transform().position()), 0.f, 1e-3f);
    EXPECT_EQ(ball->parent(), nullptr);
    EXPECT_TRUE(thrower->IsBallThrowed);

    seconds(0.5f - 2.f * kFrame);
    EXPECT_FALSE(thrower->Projectile) << "empty for half a second";
    seconds(3.f * kFrame);
    ASSERT_TRUE(thrower->Projectile);
    EXPECT_NE(thrower->Projectile.get(), ball);
    EXPECT_EQ(thrower->Projectile->parent(), &thrower->transform());
    EXPECT_EQ(thrower->Projectile->position(), spawn->position());
    EXPECT_FALSE(thrower->IsBallThrowed);
}

// Whatever the frame times, the ball stays on the arc its launch computes (in its own axes:
// Vx·e ahead, Vy·e − g·e²/2 up) and ends its flight on the target, within 0.03.
TEST_F(OpponentTest, TheBallFliesItsArcAndEndsOnTheTargetAtAnyFrameRate) {
    struct Case {
        const char* name;
        float frame;
        glm::vec3 offset;  // of the target from the ball in hand
    };
    const Case cases[] = {
        {"60 frames a second, 19.6 ahead", 1.f / 60.f, {0.f, 0.f, 19.6f}},
        {"30 frames a second, ahead and to the side", 1.f / 30.f, {-4.4f, 0.f, 14.f}},
        {"uneven 45 frames a second, below and far", 1.f / 45.f, {4.4f, -2.f, 25.f}},
        {"20 frames a second, near", 0.05f, {0.f, 0.5f, 9.f}},
    };
    opponent->SetSpeed(0.f);
    thrower->StartCoroutine(thrower->InstantiateBall(0.f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto ready = [&] { return thrower->Projectile && !thrower->IsBallThrowed; };
        for (int frame = 0; frame < 100 && !ready(); ++frame) step(1, c.frame);
        ASSERT_TRUE(ready()) << "a ball in hand";
        engine::Transform* ball = thrower->Projectile.get();
        const glm::vec3 start = ball->position();
        engine::GameObject* goal = world.CreateGameObject("Goal");
        goal->transform().setPosition(start + c.offset);
        thrower->AllAims = {goal};
        thrower->ChechAim();

        const float R = glm::length(c.offset);
        const float v = std::sqrt(R * 9.8f);  // sin 90° = 1
        const float Vx = v * std::cos(engine::math::kDeg2Rad * 45.f);
        const float T = R / Vx;
        const glm::vec3 ahead = c.offset / R;
        const glm::vec3 up = glm::normalize(engine::math::kUp - ahead * glm::dot(engine::math::kUp, ahead));
        float elapsed = -1.f;  // the flight starts on the frame that first moves the ball
        float worst = 0.f;
        glm::vec3 previous = start;
        for (int frame = 0; thrower->Projectile && frame < 1000; ++frame) {
            step(1, c.frame);
            const glm::vec3 now = ball->position();
            if (elapsed < 0.f && now != previous) elapsed = 0.f;
            if (elapsed >= 0.f) {
                elapsed = std::min(elapsed + c.frame, T);
                const glm::vec3 arc =
                    start + ahead * (Vx * elapsed) + up * (Vx * elapsed - 4.9f * elapsed * elapsed);
                worst = std::max(worst, glm::distance(now, arc));
            }
            previous = now;
        }
        EXPECT_LT(worst, 0.03f) << "farthest from the arc";
        EXPECT_NEAR(glm::distance(ball->position(), goal->transform().position()), 0.f, 0.03f);
        world.Destroy(goal);
    }
}

TEST_F(OpponentTest, AThrowWithoutABallOrWithoutItsTargetThrowsNothing) {
    engine::GameObject* goal = world.CreateGameObject("Goal");
    goal->transform().setPosition({2.f, 1.f, 20.f});
    thrower->AllAims = {goal};
    thrower->ChechAim();
    seconds(0.25f);
    EXPECT_TRUE(thrower->IsBallThrowed) << "no ball in hand: the flag waits for the next ball";
    thrower->StartCoroutine(thrower->InstantiateBall(0.f));
    step();
    EXPECT_FALSE(thrower->IsBallThrowed);

    engine::Transform* ball = thrower->Projectile.get();
    const glm::vec3 inHand = ball->position();
    thrower->AllAims = {goal};
    thrower->ChechAim();
    world.Destroy(goal);
    seconds(0.25f);
    EXPECT_EQ(thrower->Projectile.get(), ball);
    EXPECT_EQ(ball->parent(), &thrower->transform());
    EXPECT_EQ(ball->position(), inHand);
    EXPECT_FALSE(thrower->IsBallThrowed) << "the target went away: ready for another";
}

TEST_F(OpponentTest, TwoThrowRoutinesOnOneBallYieldExactlyOneNewBall) {
    struct Case {
        const char* name;
        float secondAfter;  // seconds between the two throw decisions
    };
    for (const Case c : {Case{"a second target during the flight", 0.5f}, Case{"both in one frame", 0.f}}) {
        SCOPED_TRACE(c.name);
        thrower->StartCoroutine(thrower->InstantiateBall(0.f));
        step();
        const int before = BallsOfThrower();
        const glm::vec3 start = thrower->Projectile->position();
        engine::GameObject* first = world.CreateGameObject("First");
        first->transform().setPosition(start + glm::vec3(0.f, 0.f, 19.6f));
        engine::GameObject* second = world.CreateGameObject("Second");
        second->transform().setPosition(start + glm::vec3(1.f, 0.f, 12.f));

        thrower->AllAims = {first};
        thrower->ChechAim();
        if (c.secondAfter > 0.f) {
            seconds(c.secondAfter);
            ASSERT_TRUE(thrower->IsBallThrowed);
            thrower->IsBallThrowed = false;  // as a switching gate hit clears it
        }
        thrower->AllAims = {second};
        thrower->ChechAim();
        seconds(4.f);
        EXPECT_EQ(BallsOfThrower(), before + 1);
        ASSERT_TRUE(thrower->Projectile);
        EXPECT_FALSE(thrower->IsBallThrowed);
        thrower->StopAllCoroutines();
        world.Destroy(&thrower->Projectile->gameObject());
    }
}

}  // namespace
}  // namespace match_test
