#include <climits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/game_event.h"
#include "core/game_event_listener.h"
#include "core/game_state_payload.h"
#include "core/int_variable.h"
#include "flow/lm_gameplay.h"
#include "flow/lm_level_complete.h"
#include "flow/lm_level_fail.h"
#include "flow/lm_main_menu.h"
#include "flow/main_menu_ui.h"
#include "flow/test_controls/testing.h"
#include "flow/um_gameplay.h"
#include "flow/um_level_complete.h"
#include "flow/um_level_fail.h"
#include "flow/um_main_menu.h"
#include "flow/vfxm_level_complete.h"
#include "game_types.h"
#include "persistence/level_progress.h"
#include "persistence/save_keys.h"
#include "persistence/save_load.h"
#include "persistence/temp_data_folder.h"
#include "platform/app/register_engine_types.h"
#include "platform/render/particle_system.h"
#include "platform/services/services.h"
#include "platform/ui/text.h"

namespace {

using engine::GameObject;
using engine::ProgressionEvent;
using engine::ProgressionStatus;

// The game scene's state screens, wired as level data wires them: one listener on the state
// event whose response calls every reaction by name, the level number in a shared variable (3,
// as the level manager sets it), and the main menu raising MainMenu when it is created.
class StateReactionsTest : public persistence_test::TempDataFolderTest {
protected:
    StateReactionsTest() {
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        engine::Services::Provide(std::make_unique<engine::Analytics>());
        engine::Services::Provide(std::make_unique<engine::Haptics>());
        level->Value(3);
        SaveLoad::Fetch(SaveKeys::_level);  // The level manager's read at set-up loads the store.
        build();
    }

    engine::AssetRef<GameEvent> stateEvent = engine::CreateAsset<GameEvent>();
    engine::AssetRef<IntVariable> level = engine::CreateAsset<IntVariable>();
    GameObject* mainMenuPanel = nullptr;
    GameObject* gameplayPanel = nullptr;
    GameObject* completePanel = nullptr;
    GameObject* failPanel = nullptr;
    engine::Text* label = nullptr;
    engine::ParticleSystem* confetti = nullptr;
    UMLevelComplete* completeScreen = nullptr;
    UMLevelFail* failScreen = nullptr;
    test_controls::testing* controls = nullptr;

    const std::vector<ProgressionEvent>& analytics() { return engine::Services::analytics().events(); }
    const std::vector<engine::HapticRequest>& haptics() { return engine::Services::haptics().requests(); }

    // The level number in the save file, or 0 when it holds none.
    int savedLevel() const {
        const auto file = nlohmann::json::parse(saveText(), nullptr, false);
        if (!file.is_object()) return 0;
        for (const auto& entry : file["_savedData"])
            if (entry["_key"] == "Level")
                return nlohmann::json::parse(entry["_value"].get<std::string>())["Value"][0];
        return 0;
    }

    // Steps whole frames of 0.02 s until `seconds` have passed.
    void wait(float seconds) { step(static_cast<int>(seconds / 0.02f + 0.5f)); }

private:
    GenericReference<int> levelNumber() {
        GenericReference<int> r;
        r.UseConstant = false;
        r.Variable = level;
        return r;
    }

    template <class Reaction>
    Reaction* addReaction(GameObject* o, GameEventListener* listener, const char* typeName) {
        engine::BoundCall call;
        call.target = o;
        call.component = typeName;
        call.method = "OnEventRaisedCallback";
        call.dynamic = true;  // Passes the raised payload on.
        listener->Response.calls.push_back(call);
        return o->AddComponent<Reaction>();
    }

    void build() {
        world.BeginBuild();
        mainMenuPanel = world.CreateGameObject("MainMenuPanel");
        gameplayPanel = world.CreateGameObject("GameplayPanel");
        label =
            world.CreateGameObject("LevelLabel", &gameplayPanel->transform())->AddComponent<engine::Text>();
        completePanel = world.CreateGameObject("LevelCompletePanel");
        failPanel = world.CreateGameObject("LevelFailPanel");
        confetti = world.CreateGameObject("Confetti")->AddComponent<engine::ParticleSystem>();
        confetti->playOnAwake = false;

        GameObject* reactions = world.CreateGameObject("StateReactions");
        auto* listener = reactions->AddComponent<GameEventListener>();
        listener->Event = stateEvent;
        addReaction<LMGameplay>(reactions, listener, "LMGameplay")->_startLevel = levelNumber();
        addReaction<LMLevelComplete>(reactions, listener, "LMLevelComplete")->_startLevel = levelNumber();
        addReaction<LMLevelFail>(reactions, listener, "LMLevelFail")->_startLevel = levelNumber();
        addReaction<LMMainMenu>(reactions, listener, "LMMainMenu");
        addReaction<UMMainMenu>(reactions, listener, "UMMainMenu")->_mainMenu.Panel = mainMenuPanel;
        auto* inPlay = addReaction<UMGameplay>(reactions, listener, "UMGameplay");
        inPlay->_startLevel = levelNumber();
        inPlay->_gameplay.levelNumber = label;
        inPlay->_gameplay.Panel = gameplayPanel;
        completeScreen = addReaction<UMLevelComplete>(reactions, listener, "UMLevelComplete");
        completeScreen->_levelComplete.Panel = completePanel;
        failScreen = addReaction<UMLevelFail>(reactions, listener, "UMLevelFail");
        failScreen->_levelFail.Panel = failPanel;
        addReaction<VFXMLevelComplete>(reactions, listener, "VFXMLevelComplete")->_levelComplete.Confetti =
            confetti;

        GameObject* ui = world.CreateGameObject("UI");
        ui->AddComponent<MainMenuUI>()->_gameStateEvent = stateEvent;
        controls = ui->AddComponent<test_controls::testing>();
        controls->gameEvent = stateEvent;
        world.EndBuild();
    }
};

TEST_F(StateReactionsTest, MainMenuShowsOnlyTheMainMenuWhenTheSceneIsCreated) {
    EXPECT_TRUE(mainMenuPanel->activeSelf());
    EXPECT_FALSE(gameplayPanel->activeSelf());
    EXPECT_FALSE(completePanel->activeSelf());
    EXPECT_FALSE(failPanel->activeSelf());
    EXPECT_TRUE(analytics().empty());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u) << "every bound reaction resolved";
}

TEST_F(StateReactionsTest, Level3PlayedToCompletion) {
    controls->TapToPlay();
    EXPECT_EQ(analytics(), (std::vector<ProgressionEvent>{{ProgressionStatus::Start, "level-start-3"}}));
    EXPECT_EQ(label->text(), "Level :3");
    EXPECT_TRUE(gameplayPanel->activeSelf());
    EXPECT_FALSE(mainMenuPanel->activeSelf());
    wait(3.f);

    controls->Levelcomplete();

    EXPECT_EQ(analytics().back(), (ProgressionEvent{ProgressionStatus::Complete, "level-complete-3"}));
    EXPECT_EQ(analytics().size(), 2u);
    EXPECT_EQ(level->Value(), 4);
    EXPECT_EQ(savedLevel(), 4) << "written inside the raise, before the screen shows";
    EXPECT_EQ(haptics(), (std::vector<engine::HapticRequest>{{engine::HapticPattern::Success, true}}));
    EXPECT_TRUE(confetti->isPlaying());
    EXPECT_FALSE(gameplayPanel->activeSelf());
    EXPECT_FALSE(failPanel->activeSelf());

    wait(1.48f);
    EXPECT_FALSE(completePanel->activeSelf());
    wait(0.04f);
    EXPECT_TRUE(completePanel->activeSelf());
    EXPECT_FALSE(failPanel->activeSelf());
}

TEST_F(StateReactionsTest, Level3Failed) {
    controls->TapToPlay();
    const std::string fileBefore = saveText();
    wait(3.f);

    controls->LevelFailed();

    EXPECT_EQ(analytics().back(), (ProgressionEvent{ProgressionStatus::Fail, "level-fail-3"}));
    EXPECT_EQ(level->Value(), 3);
    EXPECT_EQ(saveText(), fileBefore) << "a failure writes nothing";
    EXPECT_EQ(haptics(), (std::vector<engine::HapticRequest>{{engine::HapticPattern::Failure, true}}));
    EXPECT_FALSE(confetti->isPlaying());
    EXPECT_FALSE(gameplayPanel->activeSelf());

    wait(1.48f);
    EXPECT_FALSE(failPanel->activeSelf());
    wait(0.04f);
    EXPECT_TRUE(failPanel->activeSelf());
    EXPECT_FALSE(completePanel->activeSelf());
}

// Level numbers never wrap: completing the highest level stays there.
TEST_F(StateReactionsTest, CompletingAHighLevelNeverWrapsTheLevelNumber) {
    const std::vector<std::pair<int, int>> cases = {
        {LevelProgress::kMaxLevel - 1, LevelProgress::kMaxLevel},
        {LevelProgress::kMaxLevel, LevelProgress::kMaxLevel},
        {INT_MAX, LevelProgress::kMaxLevel},  // a re-signed save
        {INT_MIN, 1},
    };
    for (const auto& [played, saved] : cases) {
        SCOPED_TRACE(played);
        level->Value(played);
        stateEvent->Raise(MakeGameStatePayload(GameState::LevelComplete));
        EXPECT_EQ(level->Value(), saved);
        EXPECT_EQ(savedLevel(), saved);
    }
}

// A run started with --level 2 on a save at level 4: a win saves 3, as any win at level 2 does,
// and from then on the saved level is the one played.
TEST_F(StateReactionsTest, AWinAtTheRunsStartLevelSavesTheNextLevel) {
    SaveLoad::Save<int>("Level", 4);
    SaveLoad::SaveProgress();
    LevelProgress::SetRunStartLevel(2);
    EXPECT_EQ(LevelProgress::LevelToPlay(), 2);
    level->Value(2);
    controls->TapToPlay();
    controls->Levelcomplete();
    EXPECT_EQ(savedLevel(), 3);
    EXPECT_FALSE(LevelProgress::RunStartLevel().has_value());
    EXPECT_EQ(LevelProgress::LevelToPlay(), 3);
}

// The two end screens behave alike; each case runs against both.
class EndScreenTest : public StateReactionsTest, public ::testing::WithParamInterface<GameState> {
protected:
    bool completion() const { return GetParam() == GameState::LevelComplete; }
    void raiseEnd() { completion() ? controls->Levelcomplete() : controls->LevelFailed(); }
    GameObject* panel() const { return completion() ? completePanel : failPanel; }
    float& delay() {
        return completion() ? completeScreen->_levelComplete.delay : failScreen->_levelFail.delay;
    }
    void raise(GameState state) { stateEvent->Raise(MakeGameStatePayload(state)); }
};

TEST_P(EndScreenTest, ASecondRaiseWhileWaitingShowsTheScreenAtOnce) {
    raiseEnd();
    wait(0.5f);
    EXPECT_FALSE(panel()->activeSelf());
    raiseEnd();
    EXPECT_TRUE(panel()->activeSelf());
}

TEST_P(EndScreenTest, IsShownAtMostOncePerSceneLoad) {
    raiseEnd();
    wait(2.f);
    ASSERT_TRUE(panel()->activeSelf());
    raise(GameState::MainMenu);
    EXPECT_FALSE(panel()->activeSelf());

    raiseEnd();
    wait(2.f);
    EXPECT_FALSE(panel()->activeSelf());
}

TEST_P(EndScreenTest, WithNoDelayShowsOnTheNextFrameNotInsideTheRaise) {
    delay() = 0.f;
    raiseEnd();
    EXPECT_FALSE(panel()->activeSelf());
    step();
    EXPECT_TRUE(panel()->activeSelf());
}

TEST_P(EndScreenTest, OtherStatesDuringTheDelayDoNotStopTheWaitingScreen) {
    raiseEnd();
    wait(0.5f);
    raise(GameState::MainMenu);
    raise(GameState::Gameplay);
    EXPECT_FALSE(panel()->activeSelf());
    wait(1.1f);
    EXPECT_TRUE(panel()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Screens, EndScreenTest,
                         ::testing::Values(GameState::LevelComplete, GameState::LevelFail),
                         [](const ::testing::TestParamInfo<GameState>& info) {
                             return std::string(info.param == GameState::LevelComplete ? "Completion"
                                                                                       : "Failure");
                         });

}  // namespace
