// Obstacles: members killed up to the quantity but never a crowd's last one, the balls that are
// accepted, and the move table that the hits walk through for each kind of hammer and barrier.
#include "match/obstacle.h"

#include <cmath>
#include <string>
#include <vector>

#include "gate_hit_fixture.h"
#include "match/collegues_group.h"
#include "match/converting_gates.h"

namespace match_test {
namespace {

class ObstacleTest : public HitTargetTest {
protected:
    ObstacleTest() { step(); }  // the leaders take their crowds' transforms

    // An obstacle at z = 3 whose pivot turns from y = 0 (rest) to y = 90 (far) at 90 degrees per
    // second, so every full move lasts one second. The aim hangs two levels below it.
    Obstacle* MakeObstacle(bool isHammer, bool tooAndFro, bool isPositive) {
        world.BeginBuild();
        engine::GameObject* root = world.CreateGameObject("Obstacle");
        root->transform().setPosition({0.f, 0.f, 3.f});
        auto* box = root->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {2.f, 2.f, 0.5f};
        root->AddComponent<engine::Rigidbody>()->isKinematic = true;
        auto* obstacle = root->AddComponent<Obstacle>();
        pivot = &world.CreateGameObject("Pivot", &root->transform())->transform();
        aim = MakeAim("Aim", &world.CreateGameObject("Head", pivot)->transform());
        aim->gameObject().setTag("Aim");
        hand = world.CreateGameObject("Hand", &root->transform());
        world.EndBuild();
        obstacle->IsPositive = isPositive;
        obstacle->Aim = aim;
        obstacle->PositiveMaterial = positive;
        obstacle->NegativeMaterial = negative;
        SetAuthored(*obstacle, "ObstaclePivot", engine::Ref<engine::Transform>(pivot));
        SetAuthored(*obstacle, "Hand", engine::Ref<engine::GameObject>(hand));
        SetAuthored(*obstacle, "IsHammer", isHammer);
        SetAuthored(*obstacle, "IsTooAndFro", tooAndFro);
        SetAuthored(*obstacle, "FinalY", 90.f);
        SetAuthored(*obstacle, "AnimationSpeed", 90.f);
        return obstacle;
    }
    // The pivot's turn about y, in degrees (the pivot only ever turns about y here).
    float PivotY() const {
        const glm::quat q = pivot->localRotation();
        return glm::degrees(2.f * std::atan2(q.y, q.w));
    }
    bool PivotMoving() const { return tweens.activeCount() > 0; }

    engine::Transform* pivot = nullptr;
    engine::MeshRenderer* aim = nullptr;
    engine::GameObject* hand = nullptr;
};

TEST_F(ObstacleTest, KillsUpToItsQuantityButNeverACrowdsLastMemberAndOnlyWhileHarmful) {
    const struct {
        const char* name;
        bool harmless;
        int quantity, crowd;
        bool playersCrowd;
        size_t survivors;
        size_t pops;  // each death of a player's member pops too
    } cases[] = {{"quantity 5, crowd of 3", false, 5, 3, true, 1, 3},
                 {"the opponent's last member gets no pop", false, 5, 3, false, 1, 0},
                 {"quantity 2, crowd of 10: the rest pass", false, 2, 10, true, 8, 10},
                 // Touched while it turns to its harmless pose, say: it shows harmless, it is.
                 {"harmless: nobody dies and nothing pops", true, 5, 10, true, 10, 0},
                 {"harmless, the opponent's crowd", true, 5, 10, false, 10, 0}};
    for (const auto& c : cases) {
        PlayerController& crowd = c.playersCrowd ? *player : *opponent;
        crowd.AllCollegues.clear();
        Obstacle* obstacle = MakeObstacle(false, false, c.harmless);
        obstacle->Quantity = c.quantity;
        std::vector<Collegue*> members;
        for (int i = 0; i < c.crowd; ++i) members.push_back(AddMember(crowd, {0.f, -50.f, 0.f}));
        engine::Services::haptics().ClearRequests();

        for (Collegue* member : members) obstacle->OnTriggerEnter(ColliderOf(*member));

        EXPECT_EQ(crowd.AllCollegues.size(), c.survivors) << c.name;
        EXPECT_EQ(obstacle->Quantity, c.quantity - static_cast<int>(c.crowd - c.survivors)) << c.name;
        EXPECT_EQ(Pops(), c.pops) << c.name;
        step();
    }
}

TEST_F(ObstacleTest, IdleMembersAreIgnoredAndLeadersReform) {
    Obstacle* obstacle = MakeObstacle(false, false, false);
    engine::GameObject* groupObject = world.CreateGameObject("Group");
    groupObject->AddComponent<ColleguesGroup>();
    auto* idle = world.CreateGameObject("Idle", &groupObject->transform())->AddComponent<Collegue>();
    idle->Name = "Player";
    idle->gameObject().AddComponent<engine::SphereCollider>()->isTrigger = true;
    obstacle->OnTriggerEnter(ColliderOf(*idle));
    EXPECT_TRUE(Alive(idle));
    EXPECT_EQ(obstacle->Quantity, 5);
    EXPECT_EQ(Pops(), 0u);

    AddMembers(*player, 3);
    obstacle->OnTriggerEnter(ColliderOf(*player));
    EXPECT_GT(tweens.activeCount(), 0u) << "the crowd re-forms as it enters";
    EXPECT_EQ(player->AllCollegues.size(), 3u);
}

TEST_F(ObstacleTest, AcceptsThePlayersBallAndTheOpponentsOnlyInFlight) {
    const struct {
        const char* name;
        bool isPlayer, thrown, accepted;
    } cases[] = {{"player's ball", true, false, true},
                 {"opponent's ball in hand", false, false, false},
                 {"opponent's ball in flight", false, true, true}};
    for (const auto& c : cases) {
        Obstacle* obstacle = MakeObstacle(false, false, false);
        step();
        Ball* ball = c.isPlayer ? PlayerBall() : OpponentBall(c.thrown);
        obstacle->OnTriggerEnter(ColliderOf(*ball));

        EXPECT_EQ(obstacle->IsPositive, c.accepted) << c.name;
        EXPECT_EQ(Shown(*aim), (c.accepted ? positive : negative).get()) << c.name;
        EXPECT_EQ(ColliderOf(*ball).enabled(), !c.accepted) << c.name;
        if (!c.isPlayer) {
            EXPECT_EQ(Gravity(*ball), c.accepted) << c.name;
            EXPECT_EQ(thrower->IsCanDetected, c.accepted) << c.name;
            EXPECT_EQ(thrower->IsBallThrowed, c.thrown) << c.name << ": the throw flag is left alone";
        }
        seconds(2.f);
        EXPECT_NEAR(PivotY(), c.accepted ? 90.f : 0.f, 1e-3f) << c.name;
    }
    EXPECT_EQ(Pops(), 0u) << "ball hits on obstacles give no pop";
}

// What the pivot does after the start and after each hit, sampled one and two seconds later
// (each hit comes two seconds after the one before).
enum class Move { Rest, SwingForEver, SwingOutAndBack, SwingOut, SwingBack };

TEST_F(ObstacleTest, HitsWalkTheMoveTableForEachKind) {
    using M = Move;
    const struct {
        const char* name;
        bool isHammer, tooAndFro, isPositive;
        std::vector<Move> moves;  // at the start, then after hits 1, 2, 3
    } cases[] = {
        {"harmful hammer, to and fro",
         true,
         true,
         false,
         {M::SwingForEver, M::SwingBack, M::SwingForEver, M::SwingBack}},
        {"harmful hammer", true, false, false, {M::SwingForEver, M::SwingBack, M::SwingOut, M::SwingBack}},
        {"harmless hammer, to and fro",
         true,
         true,
         true,
         {M::Rest, M::SwingForEver, M::SwingBack, M::SwingForEver}},
        {"harmless hammer", true, false, true, {M::Rest, M::SwingOut, M::SwingBack, M::SwingOut}},
        {"harmful barrier, to and fro",
         false,
         true,
         false,
         {M::Rest, M::SwingOutAndBack, M::SwingBack, M::SwingOutAndBack}},
        {"harmless barrier", false, false, true, {M::Rest, M::SwingOut, M::SwingBack, M::SwingOut}},
    };
    for (const auto& c : cases) {
        Obstacle* obstacle = MakeObstacle(c.isHammer, c.tooAndFro, c.isPositive);
        bool isPositive = c.isPositive;
        for (size_t phase = 0; phase < c.moves.size(); ++phase) {
            const std::string at = std::string(c.name) + ", phase " + std::to_string(phase);
            if (phase == 0) {
                step();
            } else {
                obstacle->OnTriggerEnter(ColliderOf(*PlayerBall()));
                isPositive = !isPositive;
            }
            EXPECT_EQ(obstacle->IsPositive, isPositive) << at;
            EXPECT_EQ(Shown(*aim), (isPositive ? positive : negative).get()) << at;

            const Move move = c.moves[phase];
            const bool outFirst =
                move == M::SwingForEver || move == M::SwingOutAndBack || move == M::SwingOut;
            seconds(1.f);
            EXPECT_NEAR(PivotY(), outFirst ? 90.f : 0.f, 2.f) << at << " after 1 s";
            seconds(1.f);
            EXPECT_NEAR(PivotY(), move == M::SwingOut ? 90.f : 0.f, 2.f) << at << " after 2 s";
            EXPECT_EQ(PivotMoving(), move == M::SwingForEver) << at;
        }
        world.Destroy(&obstacle->gameObject());
        step();
    }
}

TEST_F(ObstacleTest, AHitMidSwingTurnsBackFromWhereThePivotIs) {
    Obstacle* obstacle = MakeObstacle(true, true, false);
    step();
    seconds(0.5f);
    const float reached = PivotY();
    ASSERT_NEAR(reached, 45.f, 2.f);

    obstacle->OnTriggerEnter(ColliderOf(*PlayerBall()));
    seconds(0.25f);
    EXPECT_NEAR(PivotY(), reached - 22.5f, 2.f) << "the swing stopped where it was, not at its end";
    seconds(0.3f);
    EXPECT_NEAR(PivotY(), 0.f, 1e-3f);
    EXPECT_FALSE(PivotMoving());
}

// Real contacts: the ball flies through the obstacle, then where a converting gate stands.
TEST_F(ObstacleTest, AnAcceptedBallCannotHitAGateBehindTheObstacle) {
    Obstacle* obstacle = MakeObstacle(false, false, false);
    engine::GameObject* gateObject = world.CreateGameObject("Converting");
    gateObject->transform().setPosition({0.f, 0.f, 6.f});
    gateObject->AddComponent<engine::BoxCollider>()->isTrigger = true;
    gateObject->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* gates = gateObject->AddComponent<ConvertingGates>();
    step();
    Ball* ball = PlayerBall();
    ball->transform().setPosition({0.f, 0.f, 0.f});
    ball->GetComponent<engine::Rigidbody>()->setVelocity({0.f, 0.f, 10.f});

    seconds(1.f);
    ASSERT_GT(ball->transform().position().z, 7.f);
    EXPECT_TRUE(obstacle->IsPositive) << "the obstacle took the hit";
    EXPECT_TRUE(gates->IsPositive) << "the gate behind it never saw the ball";
    EXPECT_EQ(Pops(), 0u);
}

TEST_F(ObstacleTest, TutorialHitResumesThePausedCrowdsAndHidesHandAndPanel) {
    Obstacle* obstacle = MakeObstacle(false, false, false);
    obstacle->IsTutorial = true;
    level->InstructionPanel = world.CreateGameObject("Instructions");
    Collegue* mine = AddMember(*player, {0.f, -50.f, 0.f});
    Collegue* theirs = AddMember(*opponent, {0.f, -50.f, 0.f});
    step();
    level->IsGamePauseInDemo = true;
    mine->PlayAnimation("Idle");
    theirs->PlayAnimation("Idle");

    obstacle->OnTriggerEnter(ColliderOf(*PlayerBall()));
    EXPECT_FALSE(level->IsGamePauseInDemo);
    EXPECT_EQ(mine->AnimationName, "Run");
    EXPECT_EQ(theirs->AnimationName, "Run");
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_FALSE(level->InstructionPanel->activeSelf());
}

}  // namespace
}  // namespace match_test
