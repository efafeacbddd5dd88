// The `--autoplay` bot over several levels: whole runs of the laneclash command in this process
// (levels in a row through the end screen's button, the save file and the analytics log
// following the printed lines, the same seed printing the same lines), the bot's presses as the
// pointer events a window's mouse gives, and every shipped level ending within a minute of game
// time at the default skill.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/engine_run.h"
#include "flow/level_manager.h"
#include "flow/match_autoplay.h"
#include "game_app.h"
#include "match/converting_gates.h"
#include "match/obstacle.h"
#include "persistence/level_progress.h"
#include "platform/core/log.h"
#include "platform/data/data_folder.h"
#include "platform/data/files.h"
#include "platform/data/preferences.h"
#include "platform/input/input_system.h"
#include "throwing/throw_tally.h"

namespace {

namespace fs = std::filesystem;
const fs::path kAssets = fs::path(LANECLASH_SOURCE_DIR) / "assets";

// The fields of a printed level line ("level=2 result=win ..."), by name.
struct Printed {
    int level = 0;
    std::string result;
    double seconds = 0.0;
    int throwsPlayer = 0, hitsPlayer = 0;
};

std::vector<Printed> LevelLines(const std::string& output, std::vector<std::string>* raw = nullptr) {
    std::vector<Printed> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("level=", 0) != 0) continue;
        if (raw != nullptr) raw->push_back(line);
        Printed p;
        std::istringstream fields(line);
        for (std::string field; fields >> field;) {
            const size_t eq = field.find('=');
            const std::string key = field.substr(0, eq), value = field.substr(eq + 1);
            if (key == "level") p.level = std::stoi(value);
            if (key == "result") p.result = value;
            if (key == "time_s") p.seconds = std::stod(value);
            if (key == "throws_player") p.throwsPlayer = std::stoi(value);
            if (key == "hits_player") p.hitsPlayer = std::stoi(value);
        }
        lines.push_back(p);
    }
    return lines;
}

// The level number stored in the save file on disk; 1 when none is stored yet.
int SavedLevel(const fs::path& folder) {
    const std::optional<std::string> text = engine::files::ReadFile(folder / "SaveData.json");
    if (!text) return 1;
    const nlohmann::json save = nlohmann::json::parse(*text, nullptr, false);
    if (save.is_discarded()) return 1;
    for (const auto& entry : save.value("_savedData", nlohmann::json::array()))
        if (entry.value("_key", "") == "Level")
            return nlohmann::json::parse(entry.value("_value", "{}")).at("Value").at(0).get<int>();
    return 1;
}

// The analytics ids the run logged, in order.
std::vector<std::string> LoggedIds(const fs::path& folder) {
    std::vector<std::string> ids;
    std::ifstream in(folder / "analytics.jsonl");
    for (std::string line; std::getline(in, line);)
        ids.push_back(nlohmann::json::parse(line).at("id").get<std::string>());
    return ids;
}

// The game's bot, and at each scene load after the first the level number the save file on disk
// holds at that moment (the reload follows the end screen's button).
class ReloadWatcher final : public engine::AutoplayDriver {
public:
    ReloadWatcher(std::unique_ptr<engine::AutoplayDriver> bot, fs::path folder, std::vector<int>& saved)
        : bot_(std::move(bot)), folder_(std::move(folder)), saved_(saved) {}
    void beforeFrame(uint64_t frame, engine::ScriptedInput& pointer) override {
        const engine::ObjectId match = LevelController::Instance.id();
        if (match && match != match_) {
            if (match_) saved_.push_back(SavedLevel(folder_));
            match_ = match;
        }
        bot_->beforeFrame(frame, pointer);
    }
    bool finished() const override { return bot_->finished(); }
    void report(std::ostream& out) const override { bot_->report(out); }

private:
    std::unique_ptr<engine::AutoplayDriver> bot_;
    fs::path folder_;
    std::vector<int>& saved_;
    engine::ObjectId match_;
};

class LevelRunTest : public testing::Test {
protected:
    LevelRunTest() { engine::Log::setConsoleEnabled(false); }
    ~LevelRunTest() override {
        LevelProgress::SetRunStartLevel(std::nullopt);
        engine::PlayerPrefs::Close();
        engine::DataFolder::Reset();
        for (const fs::path& f : folders) fs::remove_all(f);
        engine::Log::setConsoleEnabled(true);
    }

    fs::path newFolder() {
        const fs::path f = fs::temp_directory_path() / ("laneclash-run-" + std::to_string(::getpid()) + "-" +
                                                        std::to_string(folders.size()));
        fs::remove_all(f);
        fs::create_directories(f);
        folders.push_back(f);
        return f;
    }

    // One run of the laneclash command with the bot, in `folder`; returns what it printed.
    std::string run(const fs::path& folder, std::vector<std::string> args,
                    std::vector<int>* savedAtReloads = nullptr) {
        args.insert(args.begin(), {"laneclash", "--headless", "--assets", kAssets.string(), "--fixed-dt",
                                   "0.0166667", "--data-dir", folder.string(), "--autoplay"});
        engine::App::Options options = GameAppOptions();
        if (savedAtReloads != nullptr) {
            auto make = options.makeAutoplay;
            options.makeAutoplay = [make, folder, savedAtReloads](engine::AppContext& app) {
                return std::make_unique<ReloadWatcher>(make(app), folder, *savedAtReloads);
            };
        }
        std::vector<const char*> argv;
        for (const auto& a : args) argv.push_back(a.c_str());
        testing::internal::CaptureStdout();
        const int code = engine::App(std::move(options)).run(static_cast<int>(argv.size()), argv.data());
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, 0) << output;
        engine::PlayerPrefs::Close();  // the next run opens the files afresh, as a new process
        engine::DataFolder::Reset();
        return output;
    }

    std::vector<fs::path> folders;
};

// A win stores the next level before the end screen's button reloads the scene, a loss keeps the
// level; the next line plays what was stored, and analytics heard each start and each end.
TEST_F(LevelRunTest, ThreeLevelsInARowFollowTheSaveFileAndAnalytics) {
    // Seed 11 loses level 1 twice and then wins it (with the levels as they stand).
    for (const uint64_t seed : {4u, 11u}) {
        SCOPED_TRACE(seed);
        const fs::path folder = newFolder();
        std::vector<int> saved;
        const std::string output = run(folder, {"--levels", "3", "--seed", std::to_string(seed)}, &saved);
        const std::vector<Printed> lines = LevelLines(output);
        ASSERT_EQ(lines.size(), 3u) << output;
        ASSERT_EQ(saved.size(), 2u) << "two reloads between three levels";
        EXPECT_EQ(lines[0].level, 1) << "a new save starts at level 1";

        std::vector<std::string> expected;
        for (size_t i = 0; i < lines.size(); ++i) {
            const Printed& line = lines[i];
            ASSERT_TRUE(line.result == "win" || line.result == "lose") << output;
            const int next = line.result == "win" ? line.level + 1 : line.level;
            if (i + 1 < lines.size()) {
                EXPECT_EQ(saved[i], next) << "stored before the reload after level " << line.level;
                EXPECT_EQ(lines[i + 1].level, next) << output;
            } else {
                EXPECT_EQ(SavedLevel(folder), next);
            }
            const std::string number = std::to_string(line.level);
            expected.push_back("level-start-" + number);
            expected.push_back((line.result == "win" ? "level-complete-" : "level-fail-") + number);
        }
        EXPECT_EQ(LoggedIds(folder), expected) << output;
    }
}

TEST_F(LevelRunTest, TheSameSeedPrintsTheSameLines) {
    std::vector<std::string> first, second, other;
    LevelLines(run(newFolder(), {"--levels", "2", "--level", "2", "--seed", "21"}), &first);
    LevelLines(run(newFolder(), {"--levels", "2", "--level", "2", "--seed", "21"}), &second);
    LevelLines(run(newFolder(), {"--levels", "2", "--level", "2", "--seed", "22", "--skill", "0.3"}), &other);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other) << "another seed and skill play another match";
}

// At skill 0 the tutorial would wait for ever: the level is skipped through the settings
// screen's level entry and the next one is played.
TEST_F(LevelRunTest, SkillZeroSkipsTheTutorialLevel) {
    const fs::path folder = newFolder();
    const std::vector<Printed> lines =
        LevelLines(run(folder, {"--levels", "2", "--skill", "0", "--seed", "3"}));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].result, "skipped");
    EXPECT_EQ(lines[1].level, 2);
    EXPECT_EQ(lines[0].throwsPlayer + lines[1].throwsPlayer, 0) << "the bot never threw";
    EXPECT_EQ(LoggedIds(folder).front(), "level-start-1");
}

class BotInTheGameTest : public e2e::EngineRun {
protected:
    BotInTheGameTest() : EngineRun(kAssets) {}

    // Plays level `number` with the bot to its end screen; false when it did not end in time.
    bool Play(int number, MatchAutoplay& bot, float seconds, const std::function<void()>& eachFrame = {}) {
        LevelProgress::SetRunStartLevel(number);
        Load();
        if (HasFatalFailure()) return false;
        uint64_t frame = 0;
        return RunUntil(
            [&] {
                if (eachFrame) eachFrame();
                bot.beforeFrame(frame++, systems->script);
                return bot.finished();
            },
            seconds);
    }
};

// What the game receives from the bot are the mouse's events, as the window's event pump makes
// them (tests/platform/input/window_pointer_test.cpp): presses, moves and releases of pointer 0 at
// whole pixels on the screen, each press released before the next.
TEST_F(BotInTheGameTest, ItsThrowsArriveAsTheWindowsMouseEvents) {
    // The first level after the tutorial that holds a target of the bot's kinds.
    Load();
    ASSERT_FALSE(HasFatalFailure());
    const engine::Transform* levels = world.FindObjectOfType<LevelManager>()->Levels.get();
    int number = 0;
    for (int i = 1; i < levels->childCount() && number == 0; ++i) {
        std::vector<ConvertingGates*> gates;
        std::vector<Obstacle*> obstacles;
        levels->GetChild(i)->gameObject().GetComponentsInChildren<ConvertingGates>(gates, true);
        levels->GetChild(i)->gameObject().GetComponentsInChildren<Obstacle>(obstacles, true);
        if (!gates.empty() || !obstacles.empty()) number = i + 1;
    }
    ASSERT_NE(number, 0) << "no level with a target";

    MatchAutoplay bot(MatchAutoplay::Config{1, 0.6f, 5});
    std::vector<engine::InputEvent> events;
    ASSERT_TRUE(Play(number, bot, 120.f, [&] {
        for (const engine::InputEvent& e : systems->input.frameEvents()) events.push_back(e);
    }));
    ASSERT_EQ(bot.lines().size(), 1u);
    EXPECT_GT(bot.lines()[0].playerThrows.throws, 0);

    bool down = false;
    int presses = 0;
    for (const engine::InputEvent& e : events) {
        ASSERT_EQ(e.kind, engine::InputEvent::Kind::Pointer);
        EXPECT_EQ(e.pointerId, engine::kMousePointerId);
        EXPECT_EQ(e.position, glm::round(e.position)) << "whole pixels";
        EXPECT_TRUE(e.position.x >= 0 && e.position.x < kWidth && e.position.y >= 0 &&
                    e.position.y < kHeight);
        EXPECT_NE(e.action, engine::PointerAction::Cancel);
        if (e.action == engine::PointerAction::Press) {
            EXPECT_FALSE(down) << "a press while the pointer is down";
            down = true;
            ++presses;
        } else if (e.action == engine::PointerAction::Release) {
            EXPECT_TRUE(down);
            down = false;
        } else {
            EXPECT_TRUE(down) << "the bot drags only with the pointer down";
        }
    }
    EXPECT_FALSE(down);
    // One press starts the match; every launch the game counted came from a press of the bot.
    EXPECT_GE(presses, 1 + bot.lines()[0].playerThrows.throws);
}

// Every level of the shipped game scene (however many it holds) ends, won or lost, within a
// minute of game time for each seed tried at the default skill.
TEST_F(BotInTheGameTest, EveryShippedLevelEndsWithinAMinute) {
    Load();
    ASSERT_FALSE(HasFatalFailure());
    const LevelManager* manager = world.FindObjectOfType<LevelManager>();
    ASSERT_NE(manager, nullptr);
    const int levels = manager->Levels->childCount();
    ASSERT_GE(levels, 1);
    for (int number = 1; number <= levels; ++number)
        for (const uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE("level " + std::to_string(number) + ", seed " + std::to_string(seed));
            engine::Random::InitState(seed);
            MatchAutoplay bot(MatchAutoplay::Config{1, 0.6f, seed});
            // A minute of match, the menu before it and the end screen after it.
            ASSERT_TRUE(Play(number, bot, 60.f + 10.f)) << "the level did not end";
            ASSERT_EQ(bot.lines().size(), 1u);
            const LevelLine& line = bot.lines()[0];
            EXPECT_EQ(line.level, number);
            EXPECT_NE(line.result, LevelLine::Result::Skipped);
            EXPECT_LE(line.seconds, 60.0);
        }
}

}  // namespace
