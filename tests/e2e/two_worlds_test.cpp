// Two runs of the game in one process: each world with its own data folder, created and stepped
// on its own thread at the same time, ends exactly as the same run does alone, and each saves its
// own progress into its own folder. Everything a run has (clock, objects, systems, services, save
// store, game manager, preference store, the level controller) belongs to its world; the random
// source belongs to the thread.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "flow/match_autoplay.h"
#include "game_types.h"
#include "match/level_controller.h"
#include "match/player_controller.h"
#include "persistence/game_manager.h"
#include "persistence/save_keys.h"
#include "persistence/save_load.h"
#include "platform/app/engine_systems.h"
#include "platform/app/register_engine_types.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/data/data_folder.h"
#include "platform/data/data_layer.h"
#include "platform/data/files.h"
#include "platform/data/scene_manager.h"
#include "platform/physics/physics_world.h"
#include "platform/services/services.h"

namespace {

struct RunResult {
    std::string report;  // the bot's summary line
    uint64_t frames = 0;
    double time = 0.0;
    int playerCount = -1;
    int opponentCount = -1;
    std::string saveFile;
    std::string prefsFile;
    int savedLevel = 0;
    float movementSpeed = 0.f;
    bool operator==(const RunResult&) const = default;
};

std::ostream& operator<<(std::ostream& out, const RunResult& r) {
    return out << r.report << " frames " << r.frames << " time " << r.time << " counts " << r.playerCount
               << "/" << r.opponentCount << " speed " << r.movementSpeed << " level " << r.savedLevel
               << " save " << r.saveFile << " prefs " << r.prefsFile;
}

// One whole run on the calling thread: level `level` with random seed `seed`, the bot playing
// until the end screen has shown, in data folder `folder`. Everything of the run belongs to its
// world: the data folder, the stores, the services, the systems and the data layer are made in it
// and go with it.
RunResult PlayOneRun(const std::filesystem::path& folder, int level, uint64_t seed, float movementSpeed) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);

    RunResult result;
    {
        engine::World world;
        engine::DataFolder::Set(folder);
        engine::Random::InitState(seed);
        engine::Services::Provide(std::make_unique<engine::Analytics>());
        GameManager::Instance().MovementSpeed(movementSpeed);
        SaveLoad::Save<int>(SaveKeys::_level.Key, level);
        SaveLoad::SaveProgress();

        auto& systems = world.emplaceSlot<engine::EngineSystems>(world, true, 540, 960);
        auto& data = world.emplaceSlot<engine::DataLayer>(
            world, std::filesystem::path(LANECLASH_SOURCE_DIR) / "assets");
        systems.physics->setGravity(data.settings().gravity);
        systems.physics->setLayerMatrix(data.settings().layerCollisionMasks);
        const engine::SceneLoadResult loaded = engine::SceneManager::LoadSceneNow(0);
        if (!loaded.ok()) {
            result.report = loaded.errors.text();
            return result;
        }
        MatchAutoplay bot;
        for (uint64_t frame = 0; frame < 6000 && !bot.finished(); ++frame) {
            bot.beforeFrame(frame, systems.script);
            world.Step(0.02f);
        }
        std::ostringstream report;
        bot.report(report);
        result.report = report.str();
        result.frames = engine::Time::frameCount();
        result.time = engine::Time::time();
        if (LevelController* controller = LevelController::Instance.get()) {
            result.playerCount = static_cast<int>(controller->PlayerController->AllCollegues.size());
            result.opponentCount = static_cast<int>(controller->AIController->AllCollegues.size());
        }
        result.movementSpeed = GameManager::Instance().MovementSpeed();
        result.savedLevel = SaveLoad::Fetch(SaveKeys::_level);
    }
    result.saveFile = engine::files::ReadFile(folder / "SaveData.json").value_or("");
    result.prefsFile = engine::files::ReadFile(folder / "PlayerPrefs.json").value_or("");
    std::filesystem::remove_all(folder);
    return result;
}

TEST(TwoWorlds, RunSideBySideOnTwoThreadsAsTheyRunOneAfterTheOther) {
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("laneclash-" + std::to_string(::getpid()) + "-two-worlds");
    // Different levels, seeds and tuning, so that leaking state from one run into the other shows.
    struct Run {
        int level;
        uint64_t seed;
        float speed;
    };
    const Run a{2, 11, 5.f};
    const Run b{3, 29, 6.5f};

    const RunResult aloneA = PlayOneRun(base / "a", a.level, a.seed, a.speed);
    const RunResult aloneB = PlayOneRun(base / "b", b.level, b.seed, b.speed);
    ASSERT_NE(aloneA.report.find("autoplay: level-"), std::string::npos) << aloneA;
    ASSERT_NE(aloneB.report.find("autoplay: level-"), std::string::npos) << aloneB;
    ASSERT_FALSE(aloneA == aloneB) << "the two runs differ, so a mix-up would show";
    // Each run kept its own progress and tuning in its own folder: the level it played (or the
    // next one, after a win) and its own movement speed.
    for (const auto& [run, alone] : {std::pair{a, aloneA}, std::pair{b, aloneB}}) {
        EXPECT_TRUE(alone.savedLevel == run.level || alone.savedLevel == run.level + 1) << alone;
        EXPECT_NE(alone.saveFile.find("\"Level\""), std::string::npos) << alone;
        EXPECT_EQ(alone.movementSpeed, run.speed) << alone;
        EXPECT_NE(alone.prefsFile.find("MovementSpeed"), std::string::npos) << alone;
    }

    RunResult sideA, sideB;
    std::thread threadA([&] { sideA = PlayOneRun(base / "side-a", a.level, a.seed, a.speed); });
    std::thread threadB([&] { sideB = PlayOneRun(base / "side-b", b.level, b.seed, b.speed); });
    threadA.join();
    threadB.join();
    EXPECT_EQ(sideA, aloneA);
    EXPECT_EQ(sideB, aloneB);
    std::filesystem::remove_all(base);
}

}  // namespace
