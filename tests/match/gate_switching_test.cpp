// Switching gates and double switches: gates placed by type, and every ball, thrown or not,
// turning the pair half a turn, the signs turning with it.
#include <vector>

#include "gate_hit_fixture.h"
#include "match/aim_switch_identifer.h"
#include "match/switch_both_gates.h"
#include "match/switching_gate.h"

namespace match_test {
namespace {

// A hit object with a turning parent holding two gates (authored inactive), each with its sign
// holder, and the two places.
class SwitchTest : public HitTargetTest {
protected:
    void Build(engine::Component*& target, bool doubleSwitch) {
        world.BeginBuild();
        root = world.CreateGameObject("Switch");
        root->setTag("Aim");
        root->AddComponent<engine::BoxCollider>()->isTrigger = true;
        if (doubleSwitch)
            target = root->AddComponent<SwitchBothGates>();
        else
            target = root->AddComponent<SwitchingGate>();
        parent = &world.CreateGameObject("Gates", &root->transform())->transform();
        positiveGate = Under(parent, "PositiveGate", {0.f, 0.f, 3.f});
        negativeGate = Under(parent, "NegativeGate", {0.f, 0.f, 3.f});
        positiveGate->gameObject().SetActive(false);
        negativeGate->gameObject().SetActive(false);
        positiveSign = Under(positiveGate, "Sign", {});
        negativeSign = Under(negativeGate, "Sign", {});
        right = Under(parent, "Right", {1.f, 0.f, 0.f});
        left = Under(parent, "Left", {-1.f, 0.f, 0.f});
        world.EndBuild();
        for (const char* field : {"PositiveGateCanvas", "NegativeGateCanvas"})
            SetAuthored(*target, field,
                        engine::Ref<engine::GameObject>(
                            &(field[0] == 'P' ? positiveSign : negativeSign)->gameObject()));
        SetAuthored(*target, "GatesParent", engine::Ref<engine::Transform>(parent));
    }
    engine::Transform* Under(engine::Transform* p, const char* name, glm::vec3 at) {
        engine::Transform* t = &world.CreateGameObject(name, p)->transform();
        t->setLocalPosition(at);
        return t;
    }
    static bool Shows(const engine::Transform* t) { return t->gameObject().activeSelf(); }
    bool SignsTurnedTo(float y) const { return TurnedTo(*positiveSign, y) && TurnedTo(*negativeSign, y); }

    engine::GameObject* root = nullptr;
    engine::Transform* parent = nullptr;
    engine::Transform *positiveGate = nullptr, *negativeGate = nullptr;
    engine::Transform *positiveSign = nullptr, *negativeSign = nullptr;
    engine::Transform *right = nullptr, *left = nullptr;
};

class SwitchingGateTest : public SwitchTest {
protected:
    SwitchingGateTest() {
        engine::Component* built = nullptr;
        Build(built, false);
        gate = static_cast<SwitchingGate*>(built);
        SetAuthored(*gate, "PositiveGate", engine::Ref<engine::Transform>(positiveGate));
        SetAuthored(*gate, "NegativeGate", engine::Ref<engine::Transform>(negativeGate));
        SetAuthored(*gate, "RightGatePos", engine::Ref<engine::Transform>(right));
        SetAuthored(*gate, "LeftGatePos", engine::Ref<engine::Transform>(left));
    }
    SwitchingGate* gate = nullptr;
};

TEST_F(SwitchingGateTest, StartPlacesAndShowsTheGatesItsTypeNames) {
    using T = SwitchingGate::Type;
    constexpr float kAway = 3.f;  // a gate not named keeps its authored place (z = 3)
    const struct {
        T type;
        bool positiveShown, negativeShown;
        float positiveX, negativeX;
    } cases[] = {{T::RightPositive, true, false, 1.f, kAway},
                 {T::RightNegative, false, true, kAway, 1.f},
                 {T::LeftPositive, true, false, -1.f, kAway},
                 {T::LeftNegative, false, true, kAway, -1.f},
                 {T::RightPositiveLeftNegative, true, true, 1.f, -1.f},
                 {T::RightNegativeLeftPositive, true, true, -1.f, 1.f},
                 {static_cast<T>(6), false, false, kAway, kAway}};
    const auto placed = [](const engine::Transform* t, float x) {
        return x == kAway ? t->position() == glm::vec3(0.f, 0.f, 3.f)
                          : t->position() == glm::vec3(x, 0.f, 0.f);
    };
    for (const auto& c : cases) {
        for (engine::Transform* g : {positiveGate, negativeGate}) {
            g->gameObject().SetActive(false);
            g->setLocalPosition({0.f, 0.f, 3.f});
        }
        gate->type = c.type;
        gate->Start();
        const int type = static_cast<int>(c.type);
        EXPECT_EQ(Shows(positiveGate), c.positiveShown) << type;
        EXPECT_EQ(Shows(negativeGate), c.negativeShown) << type;
        EXPECT_TRUE(placed(positiveGate, c.positiveX)) << type;
        EXPECT_TRUE(placed(negativeGate, c.negativeX)) << type;
    }
}

// The parent turns in 0.2 s and the signs in 0.1 s; frames of 1/64 s.
TEST_F(SwitchingGateTest, PlayerBallTurnsThePairHalfATurnAndBackWithoutAPop) {
    step();
    gate->OnTriggerEnter(ColliderOf(*PlayerBall()));
    EXPECT_TRUE(log.contains("Ball Hitted", engine::LogLevel::Info));
    step(7, kFrame);
    EXPECT_TRUE(SignsTurnedTo(180.f)) << "the signs are done after 0.1 s";
    EXPECT_FALSE(TurnedTo(*parent, 180.f));
    step(6, kFrame);
    EXPECT_TRUE(TurnedTo(*parent, 180.f));

    gate->OnTriggerEnter(ColliderOf(*PlayerBall()));
    seconds(0.25f);
    EXPECT_TRUE(TurnedTo(*parent, 0.f));
    EXPECT_TRUE(SignsTurnedTo(0.f));
    EXPECT_EQ(Pops(), 0u);
}

TEST_F(SwitchingGateTest, OpponentBallNotThrownTurnsItTooAndEndsTheThrow) {
    step();
    Ball* held = OpponentBall(false);
    gate->OnTriggerEnter(ColliderOf(*held));
    EXPECT_FALSE(thrower->IsBallThrowed);
    EXPECT_TRUE(thrower->IsCanDetected);
    EXPECT_TRUE(Gravity(*held));
    seconds(0.25f);
    EXPECT_TRUE(TurnedTo(*parent, 180.f));

    Ball* flying = OpponentBall(true);
    gate->OnTriggerEnter(ColliderOf(*flying));
    EXPECT_FALSE(thrower->IsBallThrowed) << "a thrown ball's flag is cleared too";
    EXPECT_TRUE(Gravity(*flying));
}

TEST_F(SwitchingGateTest, AHitDuringATurnSendsThePairBack) {
    step();
    gate->OnTriggerEnter(ColliderOf(*PlayerBall()));
    step(6, kFrame);  // under half-way through 0.2 s
    ASSERT_FALSE(TurnedTo(*parent, 0.f));
    gate->OnTriggerEnter(ColliderOf(*PlayerBall()));
    seconds(0.3f);
    EXPECT_TRUE(TurnedTo(*parent, 0.f));
    EXPECT_TRUE(SignsTurnedTo(0.f));
}

TEST_F(SwitchingGateTest, ContactsWithoutABallAreIgnored) {
    step();
    AddMembers(*player, 1);
    gate->OnTriggerEnter(ColliderOf(*AddMember(*player)));
    gate->OnTriggerEnter(ColliderOf(*player));
    seconds(0.25f);
    EXPECT_TRUE(TurnedTo(*parent, 0.f));
    EXPECT_FALSE(log.contains("Ball Hitted", engine::LogLevel::Info));
}

class SwitchBothGatesTest : public SwitchTest {
protected:
    SwitchBothGatesTest() {
        engine::Component* built = nullptr;
        Build(built, true);
        both = static_cast<SwitchBothGates*>(built);
        rightAim = MakeAimOf("RightAim", true, true);
        leftAim = MakeAimOf("LeftAim", false, false);
        SetAuthored(*both, "RightAim", engine::Ref<AimSwitchIdentifer>(rightAim));
        SetAuthored(*both, "LeftAim", engine::Ref<AimSwitchIdentifer>(leftAim));
        step();
    }
    AimSwitchIdentifer* MakeAimOf(const char* name, bool isPositive, bool isRight) {
        engine::MeshRenderer* renderer = MakeAim(name, &root->transform());
        renderer->gameObject().setTag("Aim");
        auto* aim = renderer->gameObject().AddComponent<AimSwitchIdentifer>();
        aim->IsPositve = isPositive;
        aim->IsRightAim = isRight;
        aim->AimRenderer = renderer;
        aim->PositiveMaterial = positive;
        aim->NegativeMaterial = negative;
        return aim;
    }
    static const engine::Material* ColourOf(const AimSwitchIdentifer& aim) { return Shown(*aim.AimRenderer); }

    SwitchBothGates* both = nullptr;
    AimSwitchIdentifer* rightAim = nullptr;
    AimSwitchIdentifer* leftAim = nullptr;
};

TEST_F(SwitchBothGatesTest, AimsTakeTheirColourAtStartAndChangeFlipsIt) {
    EXPECT_EQ(ColourOf(*rightAim), positive.get());
    EXPECT_EQ(ColourOf(*leftAim), negative.get());
    EXPECT_FALSE(rightAim->Change());
    EXPECT_EQ(ColourOf(*rightAim), negative.get());
    EXPECT_TRUE(rightAim->Change());
    EXPECT_EQ(ColourOf(*rightAim), positive.get());
}

// Out in 0.1 s with the signs in 0.1 s; back in 0.1 s with the signs in 0.05 s.
TEST_F(SwitchBothGatesTest, EachHitTurnsThePairAndFlipsBothAims) {
    both->OnTriggerEnter(ColliderOf(*PlayerBall()));
    EXPECT_EQ(Pops(), 1u);
    EXPECT_EQ(ColourOf(*rightAim), negative.get());
    EXPECT_EQ(ColourOf(*leftAim), positive.get());
    step(4, kFrame);
    EXPECT_FALSE(SignsTurnedTo(180.f));
    step(3, kFrame);
    EXPECT_TRUE(TurnedTo(*parent, 180.f));
    EXPECT_TRUE(SignsTurnedTo(180.f));

    both->OnTriggerEnter(ColliderOf(*PlayerBall()));
    EXPECT_TRUE(rightAim->IsPositve);
    EXPECT_FALSE(leftAim->IsPositve);
    step(4, kFrame);
    EXPECT_TRUE(SignsTurnedTo(0.f)) << "the signs are back after 0.05 s";
    EXPECT_FALSE(TurnedTo(*parent, 0.f));
    step(3, kFrame);
    EXPECT_TRUE(TurnedTo(*parent, 0.f));
    EXPECT_EQ(Pops(), 2u);
}

TEST_F(SwitchBothGatesTest, OpponentBallIsAcceptedThrownOrNotAndEndsTheThrow) {
    for (bool thrown : {false, true}) {
        Ball* ball = OpponentBall(thrown);
        const bool rightWas = rightAim->IsPositve;
        both->OnTriggerEnter(ColliderOf(*ball));
        EXPECT_NE(rightAim->IsPositve, rightWas) << thrown;
        EXPECT_FALSE(thrower->IsBallThrowed) << thrown;
        EXPECT_TRUE(thrower->IsCanDetected) << thrown;
        EXPECT_TRUE(Gravity(*ball)) << thrown;
    }
    EXPECT_EQ(Pops(), 0u);
    both->OnTriggerEnter(ColliderOf(*player));
    EXPECT_TRUE(rightAim->IsPositve) << "a contact without a ball is ignored";
}

}  // namespace
}  // namespace match_test
