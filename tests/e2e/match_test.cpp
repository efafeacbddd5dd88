// A whole match, headless, on the full engine systems: the fixture scene (tests/e2e/fixtures) is
// loaded through the scene loader and played with scripted pointer input from the main menu to
// the end screen. Level 1 of the fixture is lost unless the player's ball converts the player's
// gate pair to its positive side (the counts are worked out at the top of the scene file).
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/engine_run.h"
#include "match/converting_gates.h"
#include "persistence/save_keys.h"
#include "persistence/save_load.h"
#include "platform/spline/spline_follower.h"
#include "throwing/trajectory.h"

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(LANECLASH_TEST_DIR) / "fixtures";

// Where the player's ball should come down: inside the low aim volume in front of the player's
// gate pair (z 26 to 30).
constexpr float kAimZ = 28.5f;

class MatchEndToEnd : public e2e::EngineRun {
protected:
    MatchEndToEnd() : EngineRun(kFixtures) {}

    bool RunUntilPlayerAt(float z) {
        return RunUntil([&] { return player->transform().position().z >= z; }, 20.f);
    }

    // Press, drag straight up far enough that the aim lies at kAimZ, hold, release.
    void ThrowAtThePlayersGatePair() {
        const Trajectory& launcher = *player->TrajectoryLauncher;
        constexpr int kDragFrames = 4, kHoldFrames = 4;
        // The launcher moves on while the drag is made; the launch starts where it is then.
        const float releaseZ = launcher.transform().position().z +
                               player->MovementSpeed * kFrame * (kDragFrames + kHoldFrames + 2);
        const float reach =
            (kAimZ - releaseZ) / (2.f * launcher.MaxForward * GameManager::Instance().VerticalSpeedValue());
        // The press counts as a drag of a sixth of the screen already (the launcher's resting aim).
        const float dragPixels = (reach - 5.f / launcher.MaxForward) * kHeight;
        const glm::vec2 press{kWidth / 2.f, kHeight * 0.3f};
        systems->script.press(press).nextFrame();
        for (int i = 1; i <= kDragFrames; ++i)
            systems->script.moveTo(press + glm::vec2(0.f, dragPixels * i / kDragFrames)).nextFrame();
        systems->script.nextFrame(kHoldFrames).release().nextFrame();
        step(kDragFrames + kHoldFrames + 3);
    }

    int SavedLevelInFile() const {
        const nlohmann::json save = nlohmann::json::parse(saveText());
        for (const auto& entry : save.at("_savedData"))
            if (entry.at("_key") == SaveKeys::_level.Key)
                return nlohmann::json::parse(entry.at("_value").get<std::string>())
                    .at("Value")
                    .at(0)
                    .get<int>();
        return -1;
    }

    // Plays from the tap to the end of the fight; `throwBall` adds the player's throw.
    void PlayLevelOne(bool throwBall) {
        ASSERT_TRUE(Shown("MainMenuPanel"));
        ASSERT_FALSE(Shown("GameplayPanel"));
        TapToPlay();
        EXPECT_FALSE(Shown("MainMenuPanel"));
        EXPECT_TRUE(Shown("GameplayPanel"));
        EXPECT_TRUE(level->IsGamePlaying);
        ASSERT_FALSE(engine::Services::analytics().events().empty());
        EXPECT_EQ(engine::Services::analytics().events().back().id, "level-start-1");

        auto* gatePair = Find("PlayerGatePair")->GetComponent<ConvertingGates>();
        ASSERT_TRUE(RunUntilPlayerAt(6.f));
        if (throwBall) ThrowAtThePlayersGatePair();

        ASSERT_TRUE(RunUntilPlayerAt(11.f));
        EXPECT_EQ(Count(player), 8) << "the positive gate added four";
        EXPECT_EQ(Count(opponent), 8);
        ASSERT_TRUE(RunUntilPlayerAt(17.f));
        EXPECT_EQ(Count(player), 11) << "the idle group joined";
        ASSERT_TRUE(RunUntilPlayerAt(23.f));
        EXPECT_EQ(Count(opponent), 6) << "the barrier took two";
        ASSERT_TRUE(RunUntilPlayerAt(26.f));
        EXPECT_EQ(gatePair->IsPositive, throwBall) << "the ball converted the gate pair";
        ASSERT_TRUE(RunUntilPlayerAt(31.f));
        EXPECT_EQ(Count(player), throwBall ? 17 : 5);
        EXPECT_EQ(Count(opponent), 9);

        ASSERT_TRUE(RunUntil([&] { return level->IsReachedToEnd; }, 10.f));
        step();
        for (PlayerController* leader : {player, opponent}) {
            const auto* follower = leader->GetComponent<engine::SplineFollower>();
            EXPECT_TRUE(follower->follow && follower->spline) << leader->name() << " follows its final path";
        }
        ASSERT_TRUE(RunUntil([&] { return level->IsGameEnd; }, 20.f)) << "the fight ends the match";
        EXPECT_FALSE(level->IsGamePlaying);
    }
};

TEST_F(MatchEndToEnd, AConvertedGateWinsTheFightAndTheNextLevelIsSaved) {
    Load();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Shown("Level 1"));
    EXPECT_FALSE(Shown("Level 2"));

    PlayLevelOne(true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Count(opponent), 0);
    EXPECT_EQ(Count(player), 17 - 9) << "the crowds died one for one";
    EXPECT_EQ(engine::Services::analytics().events().back().id, "level-complete-1");
    EXPECT_EQ(SavedLevelInFile(), 2);

    EXPECT_FALSE(Shown("LevelCompletePanel"));
    step(70);  // 1.4 s
    EXPECT_FALSE(Shown("LevelCompletePanel")) << "the completion screen waits for its delay";
    step(10);
    EXPECT_TRUE(Shown("LevelCompletePanel"));
    EXPECT_FALSE(Shown("LevelFailPanel"));
}

TEST_F(MatchEndToEnd, WithoutTheThrowTheLargerOpponentWinsAndTheSaveStays) {
    SaveLoad::Save<int>(SaveKeys::_level.Key, 1);
    SaveLoad::SaveProgress();
    restart();
    const std::string saved = saveText();
    Load();
    ASSERT_FALSE(HasFatalFailure());

    PlayLevelOne(false);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Count(player), 0);
    EXPECT_EQ(Count(opponent), 9 - 5);
    EXPECT_EQ(engine::Services::analytics().events().back().id, "level-fail-1");

    step(80);
    EXPECT_TRUE(Shown("LevelFailPanel"));
    EXPECT_FALSE(Shown("LevelCompletePanel"));
    EXPECT_EQ(saveText(), saved) << "a lost level leaves the save file as it was";
}

}  // namespace
