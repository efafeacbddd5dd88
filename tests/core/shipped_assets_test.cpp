// The shared data assets the game scene names by path load from the shipped asset folder as the
// types and starting values the level flow relies on.
#include <filesystem>
#include <memory>

#include "core/game_event.h"
#include "core/game_state_variable.h"
#include "core/int_variable.h"
#include "game_types.h"
#include "platform/app/register_engine_types.h"
#include "platform/data/data_layer.h"
#include "support/world_fixture.h"

namespace {

class ShippedAssetsTest : public testing_support::WorldTest {
protected:
    // Types are registered before the data layer is installed because assets are made from their
    // registered types.
    ShippedAssetsTest() {
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        data = engine::InstallDataLayer(world, std::filesystem::path(LANECLASH_SOURCE_DIR) / "assets");
    }
    // Drops the data layer while the world it was installed on still exists, as the base class is
    // destroyed after this body.
    ~ShippedAssetsTest() override { data.reset(); }

    std::unique_ptr<engine::DataLayer> data;
};

TEST_F(ShippedAssetsTest, StateEventAndLevelVariablesLoadWithTheirStartingValues) {
    engine::AssetDatabase& assets = data->assets();
    EXPECT_NE(assets.Load<GameEvent>("Events/GameState"), nullptr);

    const auto levelNumber = assets.Load<IntVariable>("Variables/LevelNumber");
    const auto levelIndex = assets.Load<IntVariable>("Variables/LevelIndex");
    const auto state = assets.Load<GameStateVariable>("Variables/GameState");
    // These stop the test on a failed load, before the values below are read through a null
    // pointer.
    ASSERT_NE(levelNumber, nullptr);
    ASSERT_NE(levelIndex, nullptr);
    ASSERT_NE(state, nullptr);
    // Compares the objects and not their values: if both paths gave one object, writing the number
    // would also change the index.
    EXPECT_NE(levelNumber, levelIndex) << "two distinct shared variables";
    EXPECT_EQ(levelNumber->Value(), 1);
    EXPECT_EQ(levelIndex->Value(), 0);
    EXPECT_EQ(state->Value(), GameState::MainMenu);
    // Also catches a load that reports an error yet still returns an object with the expected
    // values.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

}  // namespace
