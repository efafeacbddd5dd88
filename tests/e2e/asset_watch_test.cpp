// laneclash --watch on a copy of the shipped assets, run headless in this process: a designer
// adds an object to the level being played (the scene reloads at that level, the object is there),
// breaks it (the problem is listed with its file, object and field, and the game keeps running
// what it had), and fixes it (the scene reloads again).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "flow/level_manager.h"
#include "game_app.h"
#include "persistence/level_progress.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kLevelFile = "Levels/Level2.template.json";

// Adds `child` under the root of the level template (written without its comments).
void addToLevel(const fs::path& assets, const nlohmann::ordered_json& child) {
    const fs::path file = assets / "Levels/Level2.template.json";
    std::ifstream in(file);
    nlohmann::ordered_json level = nlohmann::ordered_json::parse(in, nullptr, true, true);
    in.close();
    level["children"].push_back(child);
    const fs::path part = file.string() + ".part~";  // written whole, then renamed, as editors do
    std::ofstream(part) << level.dump(2);
    fs::rename(part, file);
}

struct Step {
    std::function<void()> edit;  // the designer's change
    std::function<bool()> done;  // what the game shows once it has taken the change
};

// Makes each edit, then lets frames run (a little slower than the machine could) until the game
// shows it took the edit, or gives up after `kPatience`.
class EditAndWait final : public engine::AutoplayDriver {
public:
    static constexpr auto kPatience = std::chrono::seconds(30);
    EditAndWait(std::vector<Step> steps, int& reached) : steps_(std::move(steps)), reached_(reached) {}
    void beforeFrame(uint64_t, engine::ScriptedInput&) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (reached_ >= static_cast<int>(steps_.size())) return;
        Step& step = steps_[static_cast<size_t>(reached_)];
        if (!edited_) {
            step.edit();
            edited_ = true;
            since_ = std::chrono::steady_clock::now();
        } else if (step.done()) {
            ++reached_;
            edited_ = false;
        } else if (std::chrono::steady_clock::now() - since_ > kPatience) {
            gaveUp_ = true;
        }
    }
    bool finished() const override { return gaveUp_ || reached_ >= static_cast<int>(steps_.size()); }
    void report(std::ostream&) const override {}

private:
    std::vector<Step> steps_;
    int& reached_;
    bool edited_ = false;
    bool gaveUp_ = false;
    std::chrono::steady_clock::time_point since_;
};

struct Folder {
    explicit Folder(const std::string& name)
        : path(fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

TEST(AssetWatchTest, ReloadsCleanEditsAtTheLevelPlayedAndKeepsRunningOnBrokenOnes) {
    Folder assets("laneclash-watch-assets");
    Folder save("laneclash-watch-save");
    fs::copy(fs::path(LANECLASH_SOURCE_DIR) / "assets", assets.path, fs::copy_options::recursive);
    engine::Log::setConsoleEnabled(false);
    engine::LogCapture log;

    engine::World* world = nullptr;
    const auto levelShown = [&] {
        const LevelManager* manager = world->FindObjectOfType<LevelManager>();
        return manager != nullptr ? manager->startLevel : 0;
    };
    const auto logged = [&](engine::LogLevel level, std::initializer_list<const char*> words) {
        size_t n = 0;
        for (const engine::LogEntry& e : log.entries()) {
            bool all = e.level == level;
            for (const char* w : words) all = all && e.text.find(w) != std::string::npos;
            n += all ? 1 : 0;
        }
        return n;
    };
    const auto reloads = [&] { return logged(engine::LogLevel::Info, {"watch: ", " reloaded"}); };
    bool oldDataKeptWhileBroken = false;
    bool sameLevelAfterReloads = false;
    std::optional<int> runStartLevelAtEnd;
    std::vector<Step> steps{
        {[&] {
             addToLevel(assets.path, {{"name", "WatchProbe"}});
         },
         [&] { return reloads() == 1 && world->Find("WatchProbe") != nullptr; }},
        {[&] {
             addToLevel(assets.path,
                        {{"name", "BrokenProbe"},
                         {"components", {{{"type", "Rigidbody"}, {"fields", {{"mass", "heavy"}}}}}}});
         },
         [&] {
             if (logged(engine::LogLevel::Error, {kLevelFile, "BrokenProbe", "Rigidbody.mass"}) == 0)
                 return false;
             // The game runs on: the last good scene, at the same level.
             oldDataKeptWhileBroken = reloads() == 1 && world->Find("WatchProbe") != nullptr &&
                                      world->Find("BrokenProbe") == nullptr && levelShown() == 2;
             return true;
         }},
        {[&] {
             const fs::path file = assets.path / kLevelFile;
             std::ifstream in(file);
             nlohmann::ordered_json level = nlohmann::ordered_json::parse(in, nullptr, true, true);
             in.close();
             level["children"].erase(level["children"].size() - 1);
             level["children"].push_back({{"name", "FixedProbe"}});
             std::ofstream(file) << level.dump(2);  // in place this time
         },
         [&] {
             if (reloads() != 2 || world->Find("FixedProbe") == nullptr) return false;
             sameLevelAfterReloads = levelShown() == 2;
             runStartLevelAtEnd = LevelProgress::RunStartLevel();  // the run's world, still running
             return true;
         }},
    };

    int reached = 0;
    engine::App::Options options = GameAppOptions();
    options.makeAutoplay = [&](engine::AppContext& app) {
        world = &app.world;
        return std::make_unique<EditAndWait>(steps, reached);
    };
    engine::App app(std::move(options));
    const std::vector<std::string> args{"laneclash",
                                        "--headless",
                                        "--watch",
                                        "--level",
                                        "2",
                                        "--fixed-dt",
                                        "0.02",
                                        "--assets",
                                        assets.path.string(),
                                        "--data-dir",
                                        save.path.string(),
                                        "--autoplay",
                                        "--frames",
                                        "1000000"};
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    testing::internal::CaptureStdout();
    const int code = app.run(static_cast<int>(argv.size()), argv.data());
    testing::internal::GetCapturedStdout();
    engine::Log::setConsoleEnabled(true);

    EXPECT_EQ(code, 0);
    ASSERT_EQ(reached, 3) << "the game did not take edit " << reached + 1;
    EXPECT_TRUE(oldDataKeptWhileBroken);
    EXPECT_TRUE(sameLevelAfterReloads);
    EXPECT_EQ(logged(engine::LogLevel::Error, {"watch: ", "problem", "keeps the data"}), 1u)
        << "one report for one broken edit";
    // The level being played is a setting of the run, never stored.
    EXPECT_EQ(runStartLevelAtEnd, 2);
}

}  // namespace
