// Plain gates: their signs, the leader that passes a positive gate once, the members a negative
// gate kills up to its number, and the multiply gate that only shows its sign.
#include "match/gate.h"

#include <string>

#include "gate_hit_fixture.h"

namespace match_test {
namespace {

class GateTest : public HitTargetTest {
protected:
    // A gate across both lanes at z = 10: a trigger box on a kinematic body, with its sign.
    Gate* MakeGate(Gate::Type type, int quantity) {
        engine::GameObject* object = world.CreateGameObject("Gate");
        object->transform().setPosition({0.f, 0.f, 10.f});
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {10.f, 2.f, 1.f};
        object->AddComponent<engine::Rigidbody>()->isKinematic = true;
        auto* gate = object->AddComponent<Gate>();
        gate->type = type;
        gate->Quantity = quantity;
        gate->QuantityText =
            world.CreateGameObject("Sign", &object->transform())->AddComponent<engine::TextLabel>();
        return gate;
    }
    // Members that spawn for positive gates.
    void GiveTemplates() {
        for (PlayerController* leader : {player, opponent}) {
            engine::GameObject* figure = world.CreateGameObject("Figure", &templates->transform());
            figure->AddComponent<Collegue>()->Name = leader->IsPlayer ? "Player" : "Opponent";
            leader->ColleguePrefab = figure;
        }
    }
    static std::string Sign(const Gate& gate) { return gate.QuantityText->text(); }
};

TEST_F(GateTest, SignShowsTheTypesPrefixAndTheQuantity) {
    const struct {
        Gate::Type type;
        int quantity;
        const char* sign;
    } cases[] = {{Gate::Type::Positive, 5, "+5"},
                 {Gate::Type::Negative, 3, "-3"},
                 {Gate::Type::Multiply, 2, "X2"},
                 {static_cast<Gate::Type>(9), 4, "4"}};
    for (const auto& c : cases) {
        Gate* gate = MakeGate(c.type, c.quantity);
        step();
        EXPECT_EQ(Sign(*gate), c.sign);
    }
}

// Through real contacts: the spent gate's collider is off, so the second crowd never reaches it.
TEST_F(GateTest, PositiveGateServesTheFirstLeaderOnceAndItsMembersChangeNothing) {
    GiveTemplates();
    AddMembers(*player, 2);
    Gate* gate = MakeGate(Gate::Type::Positive, 5);
    step();

    player->transform().setPosition({-2.f, 0.f, 10.f});
    step();
    EXPECT_EQ(player->AllCollegues.size(), 7u);
    EXPECT_EQ(LabelOf(*player), "7");
    EXPECT_EQ(Pops(), 1u);
    EXPECT_FALSE(ColliderOf(*gate).enabled());

    opponent->transform().setPosition({2.f, 0.f, 10.f});
    step(3);
    EXPECT_TRUE(opponent->AllCollegues.empty()) << "the opponent gains nothing from a spent gate";
    EXPECT_EQ(Pops(), 1u);

    // Members of a crowd touching an armed positive gate: nothing.
    Gate* fresh = MakeGate(Gate::Type::Positive, 5);
    Collegue* member = AddMember(*opponent);
    fresh->OnTriggerEnter(ColliderOf(*member));
    EXPECT_TRUE(Alive(member));
    EXPECT_TRUE(ColliderOf(*fresh).enabled());
    EXPECT_EQ(opponent->AllCollegues.size(), 1u);
}

TEST_F(GateTest, NegativeGateKillsMembersOfEitherCrowdUntilItsQuantityIsSpent) {
    Gate* gate = MakeGate(Gate::Type::Negative, 3);
    step();
    for (int i = 0; i < 10; ++i) AddMember(*(i % 2 == 0 ? player : opponent));
    const auto members = [this] {
        std::vector<Collegue*> all;
        for (PlayerController* crowd : {player, opponent})
            for (const auto& m : crowd->AllCollegues) all.push_back(m->GetComponent<Collegue>());
        return all;
    }();
    for (Collegue* member : members) gate->OnTriggerEnter(ColliderOf(*member));
    step();

    EXPECT_EQ(player->AllCollegues.size() + opponent->AllCollegues.size(), 7u);
    EXPECT_EQ(player->AllCollegues.size(), 2u) << "the first three to touch were the player's";
    EXPECT_EQ(gate->Quantity, 0);
    EXPECT_EQ(Sign(*gate), "-3") << "the sign is not updated";
    EXPECT_TRUE(ColliderOf(*gate).enabled());
}

TEST_F(GateTest, NegativeGateTakesACrowdsLastMemberToo) {
    Gate* gate = MakeGate(Gate::Type::Negative, 2);
    Collegue* last = AddMember(*opponent);
    gate->OnTriggerEnter(ColliderOf(*last));
    EXPECT_FALSE(Alive(last));
    EXPECT_EQ(gate->Quantity, 1);
}

// Leaders passing a negative or multiply gate only re-form; the pop is the player's only.
TEST_F(GateTest, LeadersPassingNegativeAndMultiplyGatesOnlyReform) {
    GiveTemplates();
    step();  // the leaders take their crowds' transforms
    for (Gate::Type type : {Gate::Type::Negative, Gate::Type::Multiply}) {
        Gate* gate = MakeGate(type, 2);
        AddMembers(*player, 3);
        AddMembers(*opponent, 3);
        engine::Services::haptics().ClearRequests();
        const size_t mine = player->AllCollegues.size();
        const size_t theirs = opponent->AllCollegues.size();

        gate->OnTriggerEnter(ColliderOf(*player));
        EXPECT_EQ(Pops(), 1u);
        gate->OnTriggerEnter(ColliderOf(*opponent));
        EXPECT_EQ(Pops(), 1u) << "no pop for the opponent's leader";
        EXPECT_EQ(player->AllCollegues.size(), mine);
        EXPECT_EQ(opponent->AllCollegues.size(), theirs);
        EXPECT_TRUE(ColliderOf(*gate).enabled());
        EXPECT_GT(tweens.activeCount(), 0u) << "the crowds re-form";
        seconds(1.f);
    }
}

TEST_F(GateTest, MultiplyGateAndBallsLeaveMembersAlone) {
    Gate* multiply = MakeGate(Gate::Type::Multiply, 2);
    Gate* negative = MakeGate(Gate::Type::Negative, 2);
    AddMembers(*player, 2);
    Collegue* member = AddMember(*player);
    multiply->OnTriggerEnter(ColliderOf(*member));
    EXPECT_TRUE(Alive(member));

    Ball* ball = PlayerBall();
    negative->OnTriggerEnter(ColliderOf(*ball));
    EXPECT_EQ(negative->Quantity, 2);
    EXPECT_TRUE(Alive(ball));
}

}  // namespace
}  // namespace match_test
