// Level setup (which level object shows, the spawn point, the shared level variables) and the
// tap to play, on a scene built in code with a fresh data folder per test.
#include "flow/level_manager.h"

#include <climits>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/game_event.h"
#include "core/game_event_listener.h"
#include "core/game_state_payload.h"
#include "core/int_variable.h"
#include "game_types.h"
#include "match/collegue.h"
#include "match/level_controller.h"
#include "match/player_controller.h"
#include "persistence/game_manager.h"
#include "persistence/level_progress.h"
#include "persistence/save_keys.h"
#include "persistence/save_load.h"
#include "persistence/temp_data_folder.h"
#include "platform/app/register_engine_types.h"
#include "platform/core/random.h"
#include "platform/data/data_layer.h"
#include "platform/render/text_label.h"
#include "platform/services/services.h"

namespace {

// Multiples of 1/64 add up in float without rounding, so 24 steps make exactly 0.375 s and 26 make
// exactly 0.40625 s. The throwing test depends on this to place its two checks on either side of
// the moment throws open.
constexpr float kFrame = 1.f / 64.f;  // exact in binary
// Differs from the camera's starting position of (0, 8, -20), so finding the camera here proves
// that setup moved it.
const glm::vec3 kSpawn{0.f, 0.f, -7.f};

// The constructor prepares what outlives a scene: registered types, the data layer and the shared
// event and variables. Build then makes the scene, and may be called again after world.Clear(). A
// test that needs a saved level must store it before Build, since setup has already chosen the
// level when Build returns.
class LevelManagerTest : public persistence_test::TempDataFolderTest {
protected:
    LevelManagerTest() {
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        data = engine::InstallDataLayer(world, folder / "assets");  // by-name calls
        stateEvent = engine::CreateAsset<GameEvent>();
        levelNumber = engine::CreateAsset<IntVariable>();
        levelIndex = engine::CreateAsset<IntVariable>();
    }
    ~LevelManagerTest() override {
        // The objects go while the data layer still exists. Without this order the layer, a member
        // of this class, would be destroyed before the inherited world.
        world.Clear();
        data.reset();
    }

    // The number is passed on as given, with no range check here, so cases can store 0, -4 or
    // INT_MIN and leave the clamping to the code under test.
    static void SaveLevel(int level) {
        SaveLoad::Save<int>(SaveKeys::_level.Key, level);
        SaveLoad::SaveProgress();
    }

    // The scene as the game holds it: the level controller first (setup reads its Instance),
    // both leaders with one member each, `levelObjects` level objects, the spawn point, the
    // camera, then the level manager, whose setup runs when the build ends.
    void Build(int levelObjects) {
        // Components are added first and their fields filled in afterwards; holding setup back
        // until EndBuild means it finds every reference already assigned.
        world.BeginBuild();
        level = world.CreateGameObject("LevelController")->AddComponent<LevelController>();
        level->_gameEvent = stateEvent;
        level->PlayerController = player = MakeLeader("PlayerLeader", true);
        level->AIController = opponent = MakeLeader("OpponentLeader", false);
        levels = world.CreateGameObject("Levels");
        // Names count from 1 but child indices from 0: "Level 2" is child 1, the value
        // ActiveLevelObjects reports for it.
        for (int i = 0; i < levelObjects; ++i)
            world.CreateGameObject("Level " + std::to_string(i + 1), &levels->transform());
        engine::GameObject* spawns = world.CreateGameObject("SpawnPoints");
        world.CreateGameObject("Spawn", &spawns->transform())->transform().setPosition(kSpawn);
        camera = world.CreateGameObject("Camera");
        camera->transform().setPosition({0.f, 8.f, -20.f});

        manager = world.CreateGameObject("LevelManager")->AddComponent<LevelManager>();
        manager->_gameEvent = stateEvent;
        manager->Levels = &levels->transform();
        manager->SpawnPoints = &spawns->transform();
        manager->Camera = &camera->transform();
        manager->Player = &player->transform();
        // With UseConstant off, both references point at the fixture's assets, so a test can read
        // what setup wrote: the level number counted from 1 and the object index counted from 0.
        manager->_startLevel.UseConstant = false;
        manager->_startLevel.Variable = levelNumber;
        manager->_currentLevel.UseConstant = false;
        manager->_currentLevel.Variable = levelIndex;
        world.EndBuild();
    }

    // Makes a leader with two members, added to AllCollegues in creation order, so front() is the
    // first one made and index 1 the second.
    PlayerController* MakeLeader(const std::string& name, bool isPlayer) {
        engine::GameObject* object = world.CreateGameObject(name);
        auto* leader = object->AddComponent<PlayerController>();
        leader->IsPlayer = isPlayer;
        engine::GameObject* holder = world.CreateGameObject(name + "CountHolder");
        // Starts hidden, so a visible count can only come from a later activation. The label
        // itself stays active; CountShown therefore looks at this parent.
        holder->SetActive(false);
        leader->CountText =
            world.CreateGameObject("Count", &holder->transform())->AddComponent<engine::TextLabel>();
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* member = world.CreateGameObject("Member", &object->transform());
            auto* collegue = member->AddComponent<Collegue>();
            collegue->Name = isPlayer ? "Player" : "Opponent";
            collegue->IsFollowingAnyOne = true;
            leader->AllCollegues.push_back(member);
        }
        return leader;
    }

    // Indices of the active level objects.
    std::vector<int> ActiveLevelObjects() const {
        // Collects indices in child order, so comparing with a one-element vector checks both that
        // the right object shows and that no other does.
        std::vector<int> active;
        for (int i = 0; i < levels->transform().childCount(); ++i)
            if (levels->transform().GetChild(i)->gameObject().activeSelf()) active.push_back(i);
        return active;
    }

    static bool CountShown(const PlayerController& leader) {
        return leader.CountText->transform().parent()->gameObject().activeSelf();
    }
    static const std::string& FrontAnimation(const PlayerController& leader) {
        return leader.AllCollegues.front()->GetComponent<Collegue>()->AnimationName;
    }

    std::unique_ptr<engine::DataLayer> data;
    engine::AssetRef<GameEvent> stateEvent;
    engine::AssetRef<IntVariable> levelNumber;
    engine::AssetRef<IntVariable> levelIndex;
    // These raw pointers refer to objects owned by the world. They dangle after world.Clear()
    // until Build assigns all of them again.
    LevelController* level = nullptr;
    PlayerController* player = nullptr;
    PlayerController* opponent = nullptr;
    engine::GameObject* levels = nullptr;
    engine::GameObject* camera = nullptr;
    LevelManager* manager = nullptr;
};

// No frame is stepped here, so everything checked has to be done by setup during Build.
TEST_F(LevelManagerTest, WithoutSaveFileTheFirstLevelShowsAtTheSpawnPoint) {
    Build(3);
    EXPECT_EQ(ActiveLevelObjects(), std::vector<int>{0});
    EXPECT_EQ(levelNumber->Value(), 1);
    EXPECT_EQ(levelIndex->Value(), 0);
    EXPECT_EQ(camera->transform().position(), kSpawn);
    EXPECT_EQ(player->transform().position(), kSpawn);
    EXPECT_TRUE(engine::Services::haptics().initialized());
    EXPECT_TRUE(engine::Services::analytics().initialized());
    EXPECT_TRUE(engine::Services::social().initialized());
}

// The shown index counts from 0 and the played level from 1. Saved level 2 of three objects gives
// index 1 and level 2; saved level 0 gives index 0 and level 1.
struct LevelCase {
    const char* name;
    int levelObjects;
    int savedLevel;
    int shownIndex;
    int playedLevel;  // the shared level number: the saved one, held within 1 to the maximum
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelChoiceTest : public LevelManagerTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelChoiceTest, SavedLevelNumberChoosesTheLevelObject) {
    const LevelCase& c = GetParam();
    SaveLevel(c.savedLevel);
    restart();
    Build(c.levelObjects);
    EXPECT_EQ(ActiveLevelObjects(), std::vector<int>{c.shownIndex});
    EXPECT_EQ(manager->currentLevel, c.shownIndex);
    EXPECT_EQ(levelIndex->Value(), c.shownIndex);
    EXPECT_EQ(levelNumber->Value(), c.playedLevel) << "the shared level number keeps the saved number";
}

// Saved levels above the object count appear here only with a single object, where the outcome is
// fixed. With more objects the choice is random and has its own test below.
INSTANTIATE_TEST_SUITE_P(Levels, LevelChoiceTest,
                         ::testing::Values(LevelCase{"second", 3, 2, 1, 2},
                                           LevelCase{"equal_to_count_shows_last", 3, 3, 2, 3},
                                           // Not a level (a re-signed save): level 1 is played.
                                           LevelCase{"zero", 3, 0, 0, 1}, LevelCase{"negative", 3, -4, 0, 1},
                                           LevelCase{"lowest_int", 3, INT_MIN, 0, 1},
                                           // No valid index: the first level object rather than none.
                                           LevelCase{"single_object_above", 1, 2, 0, 2},
                                           LevelCase{"highest_int", 1, INT_MAX, 0, LevelProgress::kMaxLevel}),
                         [](const auto& info) { return std::string(info.param.name); });

// The run's start level (--level N) is played instead of the saved level and never stored.
TEST_F(LevelManagerTest, TheRunsStartLevelIsPlayedAndNeverStored) {
    // The saved level 3 would show index 2 and the start level 2 shows index 1, so the result
    // tells which of them was used.
    SaveLevel(3);
    restart();
    const std::string version = fileVersion(saveFile());
    LevelProgress::SetRunStartLevel(2);
    Build(3);
    EXPECT_EQ(ActiveLevelObjects(), std::vector<int>{1});
    EXPECT_EQ(levelNumber->Value(), 2);
    EXPECT_EQ(SaveLoad::Fetch<int>(SaveKeys::_level), 3) << "the store keeps the saved level";
    // An explicit save gives any change left in the store the chance to reach the file before the
    // versions are compared.
    SaveLoad::SaveProgress();
    EXPECT_EQ(fileVersion(saveFile()), version) << "and the file stays as it was";
}

TEST_F(LevelManagerTest, AfterTheLastLevelARandomObjectOtherThanTheFirstShows) {
    // One past the three level objects, the smallest number that has no object of its own.
    SaveLevel(4);
    restart();
    std::set<int> shown;
    for (uint64_t seed = 1; seed <= 16; ++seed) {
        // Seeded before Build because the object is drawn during setup. Fixed seeds make the
        // sixteen draws the same on every run.
        engine::Random::InitState(seed);
        world.Clear();
        Build(3);
        const std::vector<int> active = ActiveLevelObjects();
        ASSERT_EQ(active.size(), 1u);
        EXPECT_NE(active[0], 0);
        EXPECT_EQ(levelIndex->Value(), active[0]);
        EXPECT_EQ(levelNumber->Value(), 4);
        shown.insert(active[0]);
    }
    // Both remaining indices must turn up across the seeds; a setup that kept its first choice
    // would leave only one in the set.
    EXPECT_EQ(shown, (std::set<int>{1, 2})) << "chosen anew at every setup";
    EXPECT_EQ(SaveLoad::Fetch<int>(SaveKeys::_level), 4) << "the choice is not stored";
}

TEST_F(LevelManagerTest, TapToPlayRaisesGameplayBeforeTheCrowdsRunAndOpensThrowingLater) {
    Build(2);
    world.BeginBuild();
    auto* screens = world.CreateGameObject("Screens")->AddComponent<GameEventListener>();
    screens->Event = stateEvent;
    world.EndBuild();
    // A snapshot taken inside the event callback. TapToPlay changes these same values before it
    // returns, so reading them afterwards could not show which came first.
    struct AtRaise {
        GameState state;
        bool playing, countShown, frontRunning, isPlaying;
    };
    std::vector<AtRaise> raises;
    screens->Response.AddListener([&](const engine::ObjectArray& payload) {
        // A payload without a state is recorded as Pause, which then fails the Gameplay check.
        raises.push_back({GameStateOf(payload).value_or(GameState::Pause), level->IsGamePlaying,
                          CountShown(*player), FrontAnimation(*player) == "Run",
                          GameManager::Instance().isPlaying});
    });
    // Gives the front member its idle animation, so that "Run" after the tap is a real change.
    world.Step(kFrame);  // members start idle
    ASSERT_EQ(FrontAnimation(*player), "Idle");

    manager->TapToPlay();
    // No frame has passed since the tap, so the event must be raised within the call itself. The
    // assertion also guards the access to raises[0].
    ASSERT_EQ(raises.size(), 1u);
    EXPECT_EQ(raises[0].state, GameState::Gameplay);
    EXPECT_FALSE(raises[0].playing || raises[0].countShown || raises[0].frontRunning || raises[0].isPlaying)
        << "the screens react before anything starts";

    EXPECT_TRUE(level->IsGamePlaying);
    EXPECT_TRUE(GameManager::Instance().isPlaying);
    for (const PlayerController* leader : {player, opponent}) {
        EXPECT_TRUE(CountShown(*leader));
        EXPECT_EQ(FrontAnimation(*leader), "Run");
        EXPECT_EQ(leader->AllCollegues[1]->GetComponent<Collegue>()->AnimationName, "Idle")
            << "only the front figure is started";
    }

    // Throwing must still be closed 0.375 s after the tap and open by 0.40625 s, which pins the
    // delay to a window of two frames.
    EXPECT_FALSE(GameManager::Instance().CanThrowBall);
    for (int i = 0; i < 24; ++i) world.Step(kFrame);  // 0.375 s
    EXPECT_FALSE(GameManager::Instance().CanThrowBall);
    for (int i = 0; i < 2; ++i) world.Step(kFrame);  // 0.40625 s
    EXPECT_TRUE(GameManager::Instance().CanThrowBall);

    manager->TapToPlay();
    EXPECT_EQ(raises.size(), 2u) << "a second tap raises Gameplay again";
}

}  // namespace
