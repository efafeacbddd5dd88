#pragma once
// A world with a fresh data folder per test: the save file and the preference store land there
// and vanish afterwards with the world. restart() reopens both as a new run of the game would.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "persistence/level_progress.h"
#include "platform/data/data_folder.h"
#include "platform/data/files.h"
#include "platform/data/preferences.h"
#include "support/file_checks.h"
#include "support/world_fixture.h"

namespace persistence_test {

class TempDataFolderTest : public testing_support::WorldTest {
protected:
    TempDataFolderTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';  // parameterised test names
        folder =
            std::filesystem::temp_directory_path() / ("laneclash-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        restart();
    }
    // The stores go with the test's world.
    ~TempDataFolderTest() override { std::filesystem::remove_all(folder); }

    // The save store and the preference store read their files again on next use.
    void restart() {
        engine::DataFolder::Set(folder);
        engine::PlayerPrefs::Close();
    }

    std::filesystem::path saveFile() const { return folder / "SaveData.json"; }
    std::filesystem::path prefsFile() const { return folder / "PlayerPrefs.json"; }
    static std::string fileVersion(const std::filesystem::path& path) {
        return testing_support::FileVersion(path);
    }
    std::string saveText() const { return engine::files::ReadFile(saveFile()).value_or(""); }

    std::filesystem::path folder;
};

}  // namespace persistence_test
