// The preference store and the file helpers under it.
#include "platform/data/preferences.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "data_test_support.h"
#include "platform/core/world.h"
#include "platform/data/data_folder.h"
#include "platform/data/files.h"
#include "platform/data/sha256.h"
#include "support/file_checks.h"

using namespace engine;

namespace {

class PreferencesTest : public ::testing::Test {
protected:
    PreferencesTest()
        : folder(data_test::MakeTempFolder("laneclash-prefs")), file(folder / "PlayerPrefs.json") {
        Log::setConsoleEnabled(false);
    }
    ~PreferencesTest() override { std::filesystem::remove_all(folder); }
    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    World world;  // Owns the data folder and the game's store of the test.
    std::filesystem::path folder;
    std::filesystem::path file;
    LogCapture log;
};

TEST_F(PreferencesTest, ValuesSurviveARestartOfTheStore) {
    {
        PreferenceStore store(file);
        EXPECT_EQ(store.GetFloat("MovementSpeed", 5.f), 5.f);
        EXPECT_FALSE(store.HasKey("MovementSpeed")) << "reading a default stores nothing";
        EXPECT_FALSE(files::Exists(file));
        store.SetFloat("DistanceToThrow", 0.48f);
        store.SetInt("CameraPos", -3);
        store.SetString("name", "Zoë");
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
    }
    PreferenceStore again(file);
    EXPECT_EQ(again.GetFloat("DistanceToThrow", 12.f), 0.48f) << "the exact float comes back";
    EXPECT_EQ(again.GetInt("CameraPos", 0), -3);
    EXPECT_EQ(again.GetString("name"), "Zoë");
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_EQ(again.GetInt("DistanceToThrow", 9), 9) << "a float is not read as an integer";
    EXPECT_EQ(again.GetFloat("CameraPos"), -3.f) << "an integer reads as a float";
    again.DeleteAll();
    EXPECT_FALSE(PreferenceStore(file).HasKey("CameraPos"));
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"PlayerPrefs.json"}) << "no temporary files are left";
}

TEST_F(PreferencesTest, TheGameStoreLivesInTheDataFolder) {
    DataFolder::Set(folder);
    PlayerPrefs::SetInt("mute_vibration", 1);
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("mute_vibration"), 1);
    EXPECT_TRUE(files::Exists(folder / "PlayerPrefs.json"));
}

TEST_F(PreferencesTest, ACorruptFileIsReportedOnceKeptAsideAndTreatedAsEmpty) {
    data_test::WriteText(file, "{ \"MovementSpeed\": 5.0, oops");
    PreferenceStore store(file);
    EXPECT_EQ(store.GetFloat("MovementSpeed", 1.f), 1.f);
    store.SetFloat("MovementSpeed", 6.f);
    store.SetFloat("VerticalSpeedValue", 0.79f);
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
    EXPECT_EQ(files::ReadFile(folder / "PlayerPrefs.json.corrupt"), "{ \"MovementSpeed\": 5.0, oops");
    EXPECT_EQ(PreferenceStore(file).GetFloat("MovementSpeed"), 6.f);
}

TEST_F(PreferencesTest, AFailedWriteIsReportedAndRetriedBySave) {
    const std::filesystem::path blocked = folder / "blocked";
    data_test::WriteText(blocked, "a file where the store's folder should be");
    PreferenceStore store(blocked / "PlayerPrefs.json");
    store.SetInt("Level", 4);
    EXPECT_TRUE(log.contains("cannot write", LogLevel::Error));
    EXPECT_EQ(store.GetInt("Level"), 4) << "the value is kept in memory";
    std::filesystem::remove(blocked);
    std::filesystem::create_directories(blocked);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(blocked / "PlayerPrefs.json").GetInt("Level"), 4);
}

TEST_F(PreferencesTest, AtomicWritesReplaceWholeFilesOrNothing) {
    files::WriteFileAtomic(file, "old");
    EXPECT_FALSE(files::WriteFileAtomic(folder / "missing-folder" / "x.json", "new"));
    EXPECT_EQ(files::ReadFile(file), "old");
    EXPECT_TRUE(files::WriteFileAtomic(file, "new"));
    EXPECT_EQ(files::ReadFile(file), "new");
    EXPECT_TRUE(files::Delete(file));
    EXPECT_FALSE(files::Exists(file));
    EXPECT_TRUE(files::Delete(file)) << "deleting what is not there succeeds";
    EXPECT_FALSE(files::ReadFile(file).has_value());
}

TEST_F(PreferencesTest, TheDataFolderIsTheOptionElseTheEnvironmentVariable) {
    const std::filesystem::path fromEnvironment = folder / "env";
    const std::filesystem::path fromOption = folder / "option";
    ::setenv("LANECLASH_DATA_DIR", fromEnvironment.c_str(), 1);
    DataFolder::Reset();
    EXPECT_EQ(DataFolder::Path(), fromEnvironment);
    EXPECT_TRUE(std::filesystem::is_directory(fromEnvironment)) << "made when first asked for";
    const uint32_t generation = DataFolder::generation();
    DataFolder::Set(fromOption);
    EXPECT_EQ(DataFolder::Path(), fromOption);
    EXPECT_NE(DataFolder::generation(), generation);
    PlayerPrefs::SetInt("CameraPos", 2);
    EXPECT_TRUE(files::Exists(fromOption / "PlayerPrefs.json")) << "the store follows the folder";
    ::unsetenv("LANECLASH_DATA_DIR");
}

TEST_F(PreferencesTest, OnlyAChangedValueIsWritten) {
    PreferenceStore store(file);
    store.DeleteAll();
    store.DeleteKey("absent");
    EXPECT_FALSE(files::Exists(file)) << "nothing to change, nothing written";
    store.SetFloat("MovementSpeed", 7.f);
    store.SetInt("CameraPos", 2);
    const std::string version = testing_support::FileVersion(file);
    store.SetFloat("MovementSpeed", 7.f);
    store.SetInt("CameraPos", 2);
    PreferenceStore again(file);
    again.SetFloat("MovementSpeed", 7.f);
    EXPECT_EQ(testing_support::FileVersion(file), version);
    again.SetFloat("MovementSpeed", 8.f);
    EXPECT_NE(testing_support::FileVersion(file), version);
}

// A preference file that exists but cannot be read is not "no file yet": it is reported, the run
// plays on defaults and keeps its changes in memory, and the file is never replaced.
TEST_F(PreferencesTest, AFileThatCannotBeReadIsNeverWritten) {
    for (const testing_support::UnreadableFile& c : testing_support::UnreadableFiles()) {
        SCOPED_TRACE(c.name);
        if (c.needsNonRoot && testing_support::RunningAsRoot()) continue;
        std::filesystem::remove_all(file);
        c.make(file, R"({"MovementSpeed": 9})");
        DataFolder::Set(folder);
        log.clear();
        const std::string version = testing_support::FileVersion(file);
        PreferenceStore store(file);
        EXPECT_EQ(store.GetFloat("MovementSpeed", 5.f), 5.f);
        store.SetFloat("MovementSpeed", 6.f);
        store.DeleteAll();
        store.SetInt("CameraPos", 1);
        EXPECT_EQ(store.GetInt("CameraPos"), 1) << "kept in memory";
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(testing_support::FileVersion(file), version) << "the file is left as it is";
        EXPECT_TRUE(log.contains("PlayerPrefs.json cannot be read", LogLevel::Error));
        EXPECT_TRUE(DataFolder::progressUnsaved());
        EXPECT_FALSE(std::filesystem::exists(folder / "PlayerPrefs.json.corrupt")) << "not a broken file";
        testing_support::MakeRemovable(c, file);
    }
}

// Temporary files of interrupted writes are removed when the data folder is first used, but only
// those whose writer is gone: a running writer may be about to rename its file.
TEST_F(PreferencesTest, StaleTemporaryFilesAreRemovedWhenTheFolderIsFirstUsed) {
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    const std::string dead = std::to_string(gone);
    const std::string alive = std::to_string(::getpid());
    const std::vector<std::string> stale = {".SaveData.json.tmp-" + dead + "-0",
                                            ".PlayerPrefs.json.tmp-" + dead + "-17"};
    const std::vector<std::string> kept = {
        ".SaveData.json.tmp-" + alive + "-3",  // this process is still writing
        ".notes.tmp-abc-1",                    // not a process id
        ".notes.tmp-" + dead,                  // no counter: not one of ours
        "SaveData.json",
        "notes.tmp-" + dead + "-2",  // not hidden: not one of ours
    };
    for (const auto& name : stale) data_test::WriteText(folder / name, "half");
    for (const auto& name : kept) data_test::WriteText(folder / name, "keep");
    DataFolder::Set(folder);
    EXPECT_EQ(DataFolder::Path(), folder);
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesInFolder(), expected);
    EXPECT_TRUE(log.contains("removed 2 temporary files", LogLevel::Info));
}

TEST(Sha256Test, MatchesTheStandardDigests) {
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
