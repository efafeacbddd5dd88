// Whole runs of the laneclash command on the shipped game, in this process: what they leave in the
// player's save and preference files, and what the player is told when those cannot be kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "game_app.h"
#include "persistence/level_progress.h"
#include "persistence/save_keys.h"
#include "persistence/save_load.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/data/data_folder.h"
#include "platform/data/files.h"
#include "platform/data/preferences.h"
#include "platform/ui/ui_system.h"
#include "settings_ui/camera_setting.h"
#include "support/file_checks.h"

namespace {

const std::filesystem::path kAssets = std::filesystem::path(LANECLASH_SOURCE_DIR) / "assets";

// Watches the interface for the notice on the frames it runs, then ends the run.
class NoticeWatcher final : public engine::AutoplayDriver {
public:
    NoticeWatcher(engine::UiSystem& ui, std::vector<std::string>& titles) : ui_(ui), titles_(titles) {}
    void beforeFrame(uint64_t frame, engine::ScriptedInput&) override {
        if (ui_.noticeShown()) titles_.push_back(ui_.noticeTitle() + ": " + ui_.noticeMessage());
        done_ = frame >= 5;
    }
    bool finished() const override { return done_; }
    void report(std::ostream&) const override {}

private:
    engine::UiSystem& ui_;
    std::vector<std::string>& titles_;
    bool done_ = false;
};

// Moves the camera panel's Pos X slider on the third frame, then ends the run.
class CameraSliderMover final : public engine::AutoplayDriver {
public:
    explicit CameraSliderMover(engine::World& world) : world_(world) {}
    void beforeFrame(uint64_t frame, engine::ScriptedInput&) override {
        if (frame == 3)
            for (engine::GameObject* o : world_.objects())
                if (CameraSetting* panel = o != nullptr ? o->GetComponent<CameraSetting>() : nullptr)
                    panel->CameraUpdateMy(panel->defaultOffset + glm::vec3(1.f, 0.f, 0.f),
                                          panel->defaultRotation);
        done_ = frame >= 5;
    }
    bool finished() const override { return done_; }
    void report(std::ostream&) const override {}

private:
    engine::World& world_;
    bool done_ = false;
};

class KeptProgressTest : public testing::Test {
protected:
    KeptProgressTest()
        : folder(std::filesystem::temp_directory_path() /
                 ("laneclash-kept-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        engine::Log::setConsoleEnabled(false);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~KeptProgressTest() override {
        std::filesystem::remove_all(folder);
        engine::Log::setConsoleEnabled(true);
    }

    int run(std::vector<std::string> args, engine::App::Options options = GameAppOptions()) {
        args.insert(args.begin(), {"laneclash", "--headless", "--assets", kAssets.string(), "--fixed-dt",
                                   "0.0166667", "--seed", "1"});
        if (std::find(args.begin(), args.end(), "--data-dir") == args.end())
            args.insert(args.end(), {"--data-dir", folder.string()});
        std::vector<const char*> argv;
        for (const auto& a : args) argv.push_back(a.c_str());
        testing::internal::CaptureStdout();
        const int code = engine::App(std::move(options)).run(static_cast<int>(argv.size()), argv.data());
        testing::internal::GetCapturedStdout();
        return code;  // each run is a world of its own: the next opens the files afresh
    }

    // A save file at level 4 (and, with `cameraOffsets`, the camera panel's keys), and a
    // preference file with the player's settings, written as a previous run would.
    void writeSave(bool cameraOffsets) {
        engine::World previousRun;
        engine::DataFolder::Set(folder);
        SaveLoad::Save<int>(SaveKeys::_level.Key, 4);
        if (cameraOffsets) {
            SaveLoad::Save("Camera_defaultOffset", glm::vec3(0.5f, 6.f, -9.f));
            SaveLoad::Save("Camera_defaultRotation", glm::vec3(12.f, -3.f, 0.f));
        }
        SaveLoad::SaveProgress();
        engine::PlayerPrefs::SetFloat("MovementSpeed", 6.5f);
        engine::PlayerPrefs::SetInt("CameraPos", 2);
        engine::PlayerPrefs::SetInt("mute_vibration", 1);
        engine::PlayerPrefs::SetInt("mute_sound", 1);
    }

    std::filesystem::path saveFile() const { return folder / "SaveData.json"; }
    std::filesystem::path prefsFile() const { return folder / "PlayerPrefs.json"; }
    std::string text(const std::filesystem::path& p) const { return engine::files::ReadFile(p).value_or(""); }

    std::filesystem::path folder;
    engine::LogCapture log;
};

// `laneclash --headless --frames 5 --level 2` on a save at level 4, and a plain start: the save
// and preference files are the very same files afterwards (not rewritten, not even with the same
// text), whatever the save holds.
TEST_F(KeptProgressTest, StartingARunWithNothingChangedLeavesTheFilesAsTheyAre) {
    struct Case {
        const char* name;
        bool cameraOffsets;
        std::vector<std::string> args;
    };
    const std::vector<Case> cases = {
        {"--level 2, level only", false, {"--frames", "5", "--level", "2"}},
        {"--level 2, with camera offsets", true, {"--frames", "5", "--level", "2"}},
        {"plain start, level only", false, {"--frames", "5"}},
        {"plain start, with camera offsets", true, {"--frames", "5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        writeSave(c.cameraOffsets);
        const std::string saveText = text(saveFile());
        const std::string prefsText = text(prefsFile());
        const std::string saveVersion = testing_support::FileVersion(saveFile());
        const std::string prefsVersion = testing_support::FileVersion(prefsFile());
        ASSERT_NE(saveText.find(R"({\"Value\":[4]})"), std::string::npos);

        EXPECT_EQ(run(c.args), 0);
        EXPECT_EQ(text(saveFile()), saveText);
        EXPECT_EQ(testing_support::FileVersion(saveFile()), saveVersion) << "the save file was rewritten";
        EXPECT_EQ(text(prefsFile()), prefsText);
        EXPECT_EQ(testing_support::FileVersion(prefsFile()), prefsVersion)
            << "the preference file was rewritten";
    }
}

// --level 2 is never stored: when the run saves something else (a moved camera slider), the saved
// level is still the one the save held.
TEST_F(KeptProgressTest, TheRunsStartLevelNeverEntersTheSaveFile) {
    writeSave(true);
    engine::App::Options options = GameAppOptions();
    options.makeAutoplay = [](engine::AppContext& app) {
        return std::make_unique<CameraSliderMover>(app.world);
    };
    EXPECT_EQ(run({"--autoplay", "--frames", "10", "--level", "2"}, std::move(options)), 0);
    const std::string saved = text(saveFile());
    EXPECT_NE(saved.find(R"({\"Value\":[4]})"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"(\"x\":1.5)"), std::string::npos) << "the moved slider was saved: " << saved;
}

// A first run creates the save file; the next plain start leaves that file alone.
TEST_F(KeptProgressTest, TheSecondStartLeavesTheFileTheFirstOneMade) {
    EXPECT_EQ(run({"--frames", "5"}), 0);
    ASSERT_TRUE(engine::files::Exists(saveFile()));
    const std::string version = testing_support::FileVersion(saveFile());
    const std::string firstText = text(saveFile());
    EXPECT_EQ(run({"--frames", "5"}), 0);
    EXPECT_EQ(testing_support::FileVersion(saveFile()), version);
    EXPECT_EQ(text(saveFile()), firstText);
}

// A data folder that cannot be used: the run plays on, the player is told on screen (once), the
// log says why, no success line is logged, and the run does not end as a success.
TEST_F(KeptProgressTest, AnUnusableDataFolderIsToldToThePlayerOnce) {
    const std::filesystem::path aFile = folder / "not-a-folder";
    engine::files::WriteFileAtomic(aFile, "x");
    for (const std::filesystem::path& dataDir : {aFile, aFile / "below"}) {
        SCOPED_TRACE(dataDir.string());
        log.clear();
        std::vector<std::string> shown;
        engine::App::Options options = GameAppOptions();
        options.makeAutoplay = [&shown](engine::AppContext& app) {
            return std::make_unique<NoticeWatcher>(app.ui, shown);
        };
        EXPECT_EQ(run({"--autoplay", "--frames", "10", "--data-dir", dataDir.string()}, std::move(options)),
                  1);
        ASSERT_FALSE(shown.empty()) << "no notice on screen";
        EXPECT_EQ(shown.front().rfind("Progress cannot be saved: ", 0), 0u) << shown.front();
        EXPECT_NE(shown.front().find(dataDir.string()), std::string::npos) << shown.front();
        EXPECT_FALSE(log.contains("Successful", engine::LogLevel::Info));
        EXPECT_TRUE(log.contains("progress cannot be saved", engine::LogLevel::Error));
    }
    EXPECT_EQ(text(aFile), "x");
}

}  // namespace
