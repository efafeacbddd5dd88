// The shipped game scene: every level object plays from the tap to an end screen, with a throw
// straight ahead every second and a half, as a player might; the end screen's button reloads the
// scene, and setup picks the level the save file now holds.
#include <string>

#include "camera/follow_camera_pro_axis.h"
#include "camera/follow_rotator_camera.h"
#include "camera/player_movement.h"
#include "camera/simple_follow.h"
#include "camera/smooth_camera.h"
#include "e2e/engine_run.h"
#include "e2e/shipped_levels.h"
#include "persistence/save_keys.h"
#include "persistence/save_load.h"
#include "platform/ui/rect_transform.h"

namespace {

const std::filesystem::path kAssets = std::filesystem::path(LANECLASH_SOURCE_DIR) / "assets";
const int kLevelObjects = e2e::ShippedLevelCount();

class GameSceneTest : public e2e::EngineRun, public ::testing::WithParamInterface<int> {
protected:
    GameSceneTest() : EngineRun(kAssets) {}

    // Whether the ended match was won. The first end decides it, and analytics heard it: the
    // crowds' sizes alone cannot tell when the last members of both died in one contact.
    static bool Won() {
        const auto& events = engine::Services::analytics().events();
        return !events.empty() && events.back().id.rfind("level-complete-", 0) == 0;
    }
};

TEST_P(GameSceneTest, EachLevelPlaysToAnEndScreenThatReloadsTheScene) {
    const int levelNumber = GetParam();
    SaveLoad::Save<int>(SaveKeys::_level.Key, levelNumber);
    SaveLoad::SaveProgress();
    restart();
    Load();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Shown("Level " + std::to_string(levelNumber)));
    EXPECT_TRUE(Shown("MainMenuPanel"));

    TapToPlay();
    ASSERT_TRUE(level->IsGamePlaying);
    int frames = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (++frames % 75 == 0 && !level->IsReachedToEnd) Throw();
            return level->IsGameEnd;
        },
        90.f))
        << "player " << Count(player) << ", opponent " << Count(opponent);

    const bool won = Won();
    EXPECT_EQ(Count(won ? opponent : player), 0) << "the losing crowd ran empty";
    step(80);  // past the end screens' delay
    EXPECT_EQ(Shown("LevelCompletePanel"), won);
    EXPECT_EQ(Shown("LevelFailPanel"), !won);
    const int next = won ? levelNumber + 1 : levelNumber;
    EXPECT_EQ(SaveLoad::Fetch<int>(SaveKeys::_level), next);

    const engine::Ref<LevelController> played = level;
    const engine::GameObject* button = Find(won ? "NextButton" : "RetryButton");
    systems->script.tap(button->GetComponent<engine::RectTransform>()->screenRect().center()).nextFrame();
    step(3);
    ASSERT_FALSE(played) << "the scene was loaded again";
    ASSERT_TRUE(LevelController::Instance);
    EXPECT_TRUE(Shown("MainMenuPanel"));
    EXPECT_FALSE(LevelController::Instance->IsGamePlaying);
    if (next <= kLevelObjects)
        EXPECT_TRUE(Shown("Level " + std::to_string(next)));
    else
        EXPECT_FALSE(Shown("Level 1")) << "after the last level, any level object but the first";
}

// The camera rig runs the running camera that the settings screen edits, frames the fight once
// the player's crowd forms on its final path, and circles the crowd when the level is over.
TEST_F(GameSceneTest, TheCameraRigSwitchesBehaviourWithTheLeadersPhase) {
    Load();
    ASSERT_FALSE(HasFatalFailure());
    auto* rig = Find("CameraRig")->GetComponent<SmoothCamera>();
    auto* movement = Find("PlayerLeader")->GetComponent<PlayerMovement>();
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(movement, nullptr);
    const auto running = data->assets().Load<SimpleFollow>("Camera/SimpleFollow");
    EXPECT_EQ(rig->cameraState, running);
    EXPECT_EQ(rig->target.get(), &Find("PlayerLeader")->transform());

    TapToPlay();
    // Level 1's tutorial waits for a throw at its target; the test's throw is one that hits it.
    ASSERT_TRUE(RunUntil(
        [&] {
            if (level->IsGamePauseInDemo && systems->script.idle()) Throw();
            return movement->PlayerState() != PlayerState::Running;
        },
        90.f));
    EXPECT_TRUE(level->IsReachedToEnd);
    EXPECT_EQ(movement->PlayerState(), PlayerState::FinalMomentum);
    EXPECT_EQ(rig->cameraState, data->assets().Load<FollowCameraProAxis>("Camera/FollowProAxis"));

    ASSERT_TRUE(RunUntil([&] { return level->IsGameEnd; }, 90.f));
    step(1);
    const bool won = Won();
    EXPECT_EQ(movement->PlayerState(), won ? PlayerState::Complete : PlayerState::Fail);
    EXPECT_EQ(rig->cameraState, data->assets().Load<FollowRotatorCamera>("Camera/FollowRotator"));
}

INSTANTIATE_TEST_SUITE_P(Levels, GameSceneTest, ::testing::Range(1, kLevelObjects + 1));

}  // namespace
