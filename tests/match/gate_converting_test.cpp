// Converting gates: where the pair and the aim stand at the start, and each accepted ball hit
// swapping the shown gate together with the aim's colour.
#include "gate_hit_fixture.h"
#include "match/converting_gates.h"
#include "match/gate.h"

namespace match_test {
namespace {

using CG = ConvertingGates;

class ConvertingGatesTest : public HitTargetTest {
protected:
    ConvertingGatesTest() {
        world.BeginBuild();
        engine::GameObject* root = world.CreateGameObject("Converting");
        root->setTag("Aim");
        root->AddComponent<engine::BoxCollider>()->isTrigger = true;
        gates = root->AddComponent<CG>();
        positiveGate = Child("PositiveGate", {0.f, 0.f, 0.f});
        negativeGate = Child("NegativeGate", {0.f, 0.f, 0.f});
        aim = MakeAim("Aim", &root->transform());
        aim->gameObject().SetActive(false);
        hand = Child("Hand", {});
        world.EndBuild();
        SetAuthored(*gates, "PositiveGate", engine::Ref<engine::Transform>(positiveGate));
        SetAuthored(*gates, "NegativeGate", engine::Ref<engine::Transform>(negativeGate));
        SetAuthored(*gates, "Aim", engine::Ref<engine::Transform>(&aim->transform()));
        SetAuthored(*gates, "RightGatePos", engine::Ref<engine::Transform>(Child("Right", {1.f, 0.f, 0.f})));
        SetAuthored(*gates, "LeftGatePos", engine::Ref<engine::Transform>(Child("Left", {-1.f, 0.f, 0.f})));
        SetAuthored(*gates, "AimRightPos",
                    engine::Ref<engine::Transform>(Child("AimRight", {1.f, 2.f, 0.f})));
        SetAuthored(*gates, "AimCenterPos",
                    engine::Ref<engine::Transform>(Child("AimCenter", {0.f, 2.f, 0.f})));
        SetAuthored(*gates, "AimLeftPos", engine::Ref<engine::Transform>(Child("AimLeft", {-1.f, 2.f, 0.f})));
        SetAuthored(*gates, "Hand", engine::Ref<engine::GameObject>(&hand->gameObject()));
        gates->AimRenderer = aim;
        gates->PositiveMaterial = positive;
        gates->NegativeMaterial = negative;
    }
    engine::Transform* Child(const char* name, glm::vec3 at) {
        engine::Transform* t = &world.CreateGameObject(name, &gates->transform())->transform();
        t->setLocalPosition(at);
        return t;
    }
    // Authors the assembly and lets it start.
    void Start(CG::Type type, bool isPositive, CG::AimPosition aimPos = CG::AimPosition::Center) {
        gates->type = type;
        gates->IsPositive = isPositive;
        gates->AimPos = aimPos;
        step();
    }
    bool Shows(const engine::Transform* gate) const { return gate->gameObject().activeSelf(); }

    CG* gates = nullptr;
    engine::Transform* positiveGate = nullptr;
    engine::Transform* negativeGate = nullptr;
    engine::Transform* hand = nullptr;
    engine::MeshRenderer* aim = nullptr;
};

TEST_F(ConvertingGatesTest, StartPlacesThePairByTypeAndShowsOnlyTheFirst) {
    const struct {
        CG::Type type;
        float x;
        bool positiveShown;
    } cases[] = {{CG::Type::RightPositive, 1.f, true},
                 {CG::Type::RightNegative, 1.f, false},
                 {CG::Type::LeftPositive, -1.f, true},
                 {CG::Type::LeftNegative, -1.f, false}};
    for (const auto& c : cases) {
        gates->type = c.type;
        gates->Start();
        EXPECT_EQ(positiveGate->position(), glm::vec3(c.x, 0.f, 0.f)) << static_cast<int>(c.type);
        EXPECT_EQ(negativeGate->position(), glm::vec3(c.x, 0.f, 0.f)) << static_cast<int>(c.type);
        EXPECT_EQ(Shows(positiveGate), c.positiveShown) << static_cast<int>(c.type);
        EXPECT_EQ(Shows(negativeGate), !c.positiveShown) << static_cast<int>(c.type);
    }
}

TEST_F(ConvertingGatesTest, StartPlacesShowsAndColoursTheAim) {
    const struct {
        CG::AimPosition pos;
        float x;
    } cases[] = {
        {CG::AimPosition::Right, 1.f}, {CG::AimPosition::Center, 0.f}, {CG::AimPosition::Left, -1.f}};
    for (const auto& c : cases) {
        aim->gameObject().SetActive(false);
        gates->AimPos = c.pos;
        gates->IsPositive = c.x > 0.f;
        gates->Start();
        EXPECT_EQ(aim->transform().position(), glm::vec3(c.x, 2.f, 0.f));
        EXPECT_TRUE(aim->gameObject().activeSelf());
        EXPECT_EQ(Shown(*aim), (c.x > 0.f ? positive : negative).get());
        EXPECT_EQ(aim->sharedMaterials().at(0).get(), unset.get()) << "only the second slot changes";
    }
}

TEST_F(ConvertingGatesTest, OutOfRangeTypeAndAimPositionPlaceNothing) {
    positiveGate->setLocalPosition({0.f, 0.f, 7.f});
    aim->transform().setLocalPosition({0.f, 0.f, 7.f});
    Start(static_cast<CG::Type>(4), true, static_cast<CG::AimPosition>(3));
    EXPECT_EQ(positiveGate->position(), glm::vec3(0.f, 0.f, 7.f));
    EXPECT_TRUE(Shows(positiveGate) && Shows(negativeGate)) << "activation left as authored";
    EXPECT_EQ(aim->transform().position(), glm::vec3(0.f, 0.f, 7.f));
    EXPECT_FALSE(aim->gameObject().activeSelf());
    EXPECT_EQ(Shown(*aim), positive.get()) << "the colour is still set";
}

// The same ball twice: a repeated contact by one ball converts again.
TEST_F(ConvertingGatesTest, EachPlayerHitSwapsTheShownGateAndTheAimsColourWithAPop) {
    Start(CG::Type::RightNegative, false);
    ASSERT_TRUE(Shows(negativeGate));
    Ball* ball = PlayerBall();

    gates->OnTriggerEnter(ColliderOf(*ball));
    EXPECT_TRUE(Shows(positiveGate));
    EXPECT_FALSE(Shows(negativeGate));
    EXPECT_EQ(positiveGate->position(), glm::vec3(1.f, 0.f, 0.f));
    EXPECT_TRUE(gates->IsPositive);
    EXPECT_EQ(Shown(*aim), positive.get());
    EXPECT_EQ(Pops(), 1u);

    gates->OnTriggerEnter(ColliderOf(*ball));
    EXPECT_TRUE(Shows(negativeGate));
    EXPECT_FALSE(Shows(positiveGate));
    EXPECT_FALSE(gates->IsPositive);
    EXPECT_EQ(Shown(*aim), negative.get());
    EXPECT_EQ(Pops(), 2u);
    EXPECT_FALSE(Gravity(*ball)) << "the player's ball is left to its own flight";
}

TEST_F(ConvertingGatesTest, OpponentBallCountsOnlyInFlightAndHandsItsThrowerANewLook) {
    Start(CG::Type::LeftPositive, true);

    Ball* held = OpponentBall(false);
    gates->OnTriggerEnter(ColliderOf(*held));
    EXPECT_TRUE(Shows(positiveGate)) << "a ball not thrown changes nothing";
    EXPECT_TRUE(gates->IsPositive);
    EXPECT_EQ(Shown(*aim), positive.get());
    EXPECT_FALSE(Gravity(*held));
    EXPECT_FALSE(thrower->IsCanDetected);

    Ball* flying = OpponentBall(true);
    gates->OnTriggerEnter(ColliderOf(*flying));
    EXPECT_TRUE(Shows(negativeGate));
    EXPECT_FALSE(gates->IsPositive);
    EXPECT_EQ(Shown(*aim), negative.get());
    EXPECT_TRUE(Gravity(*flying));
    EXPECT_TRUE(thrower->IsCanDetected);
    EXPECT_TRUE(thrower->IsBallThrowed) << "this gate leaves the throw flag alone";
    EXPECT_EQ(Pops(), 0u);
}

TEST_F(ConvertingGatesTest, ContactsWithoutABallAreIgnored) {
    Start(CG::Type::RightPositive, true);
    AddMembers(*player, 1);
    Collegue* member = AddMember(*player);
    gates->OnTriggerEnter(ColliderOf(*member));
    gates->OnTriggerEnter(ColliderOf(*player));
    EXPECT_TRUE(Shows(positiveGate));
    EXPECT_TRUE(gates->IsPositive);
    EXPECT_EQ(Pops(), 0u);
}

TEST_F(ConvertingGatesTest, TutorialHitResumesBothCrowdsAndHidesTheHandAndPanel) {
    gates->IsTutorial = true;
    level->InstructionPanel = world.CreateGameObject("Instructions");
    Collegue* mine = AddMember(*player);
    Collegue* theirs = AddMember(*opponent);
    Start(CG::Type::RightPositive, true);
    level->IsGamePauseInDemo = true;
    mine->PlayAnimation("Idle");
    theirs->PlayAnimation("Idle");

    gates->OnTriggerEnter(ColliderOf(*OpponentBall(false)));
    EXPECT_TRUE(level->IsGamePauseInDemo) << "an ignored ball resumes nothing";

    gates->OnTriggerEnter(ColliderOf(*PlayerBall()));
    EXPECT_FALSE(level->IsGamePauseInDemo);
    EXPECT_EQ(mine->AnimationName, "Run");
    EXPECT_EQ(theirs->AnimationName, "Run");
    EXPECT_FALSE(hand->gameObject().activeSelf());
    EXPECT_FALSE(level->InstructionPanel->activeSelf());
    EXPECT_FALSE(gates->IsPositive) << "and converts as any hit";
}

}  // namespace
}  // namespace match_test
