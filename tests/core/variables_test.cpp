#include "core/game_event.h"
#include "core/game_event_listener.h"
#include "core/game_state_payload.h"
#include "core/game_state_variable.h"
#include "core/generic_reference.h"
#include "core/int_variable.h"
#include "core/update_game_state_variable.h"
#include "game_types.h"
#include "support/world_fixture.h"

namespace {

engine::AssetRef<IntVariable> intVariable(int defaultValue) {
    auto v = engine::CreateAsset<IntVariable>();
    v->_defaultValue = defaultValue;
    return v;
}

TEST(GenericVariable, ReadsItsDefaultFromEachEnablingUntilTheFirstWrite) {
    auto level = intVariable(1);
    EXPECT_EQ(level->Value(), 1);
    level->Value(5);
    EXPECT_EQ(level->Value(), 5);
    EXPECT_EQ(level->_originalValue, 5);

    level->OnEnable();
    EXPECT_EQ(level->_originalValue, 5) << "enabling leaves the current value alone";
    EXPECT_EQ(level->Value(), 1);
    EXPECT_EQ(level->_originalValue, 1) << "a read while default shows the default";
    EXPECT_TRUE(level->isDefault) << "reads never clear the flag";
}

TEST(GenericVariable, ReadWhileDefaultOverwritesTheCurrentValue) {
    auto level = intVariable(2);
    level->_originalValue = 9;  // As saved with the asset.
    EXPECT_EQ(level->Value(), 2);
    EXPECT_EQ(level->_originalValue, 2);
}

TEST(GenericReference, ConstantKeepsWritesToItsHolder) {
    auto shared = intVariable(1);
    GenericReference<int> constant;
    constant.Variable = shared;
    GenericReference<int> other;
    other.UseConstant = false;
    other.Variable = shared;

    constant.Value(6);

    EXPECT_EQ(constant.Value(), 6);
    EXPECT_EQ(constant.ConstantValue, 6);
    EXPECT_EQ(other.Value(), 1) << "the shared variable is untouched";
    EXPECT_TRUE(shared->isDefault);
}

TEST(GenericReference, VariableIsSharedByEveryHolder) {
    auto shared = intVariable(1);
    GenericReference<int> a, b;
    a.UseConstant = b.UseConstant = false;
    a.Variable = b.Variable = shared;

    a.Value(3);

    EXPECT_EQ(b.Value(), 3);
    EXPECT_EQ(a.ConstantValue, 0);
}

TEST(GenericReference, BuiltFromAValueUsesItAsItsConstant) {
    const GenericReference<int> seven(7);
    EXPECT_TRUE(seven.UseConstant);
    EXPECT_EQ(seven.Value(), 7);
    EXPECT_TRUE(GenericReference<int>().UseConstant);
    EXPECT_EQ(GenericReference<int>().Value(), 0);
}

class UpdateGameStateVariableTest : public testing_support::WorldTest {
protected:
    UpdateGameStateVariableTest() { RegisterGameTypes(); }
};

// Wired as level data wires it: a listener whose response calls the component by name.
TEST_F(UpdateGameStateVariableTest, StoresTheRaisedStateThroughABoundResponse) {
    auto channel = engine::CreateAsset<GameEvent>();
    auto state = engine::CreateAsset<GameStateVariable>();
    world.BeginBuild();
    engine::GameObject* o = world.CreateGameObject("state");
    auto* updater = o->AddComponent<UpdateGameStateVariable>();
    updater->_gameState.UseConstant = false;
    updater->_gameState.Variable = state;
    auto* listener = o->AddComponent<GameEventListener>();
    listener->Event = channel;
    engine::BoundCall call;
    call.target = o;
    call.component = "UpdateGameStateVariable";
    call.method = "OnEventRaisedCallback";
    call.dynamic = true;  // Passes the raised payload on.
    listener->Response.calls.push_back(call);
    world.EndBuild();

    channel->Raise(MakeGameStatePayload(GameState::LevelFail));
    EXPECT_EQ(state->Value(), GameState::LevelFail);

    channel->Raise({});  // Not a state payload: ignored.
    channel->Raise({std::any(3)});
    EXPECT_EQ(state->Value(), GameState::LevelFail);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

}  // namespace
