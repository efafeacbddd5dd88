// The preference store and the file helpers under it.
#include "platform/data/preferences.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "data_test_support.h"
#include "platform/data/data_folder.h"
#include "platform/data/files.h"
#include "platform/data/sha256.h"

using namespace engine;

namespace {

class PreferencesTest : public ::testing::Test {
protected:
    PreferencesTest()
        : folder(data_test::MakeTempFolder("laneclash-prefs")), file(folder / "PlayerPrefs.json") {
        Log::setConsoleEnabled(false);
    }
    ~PreferencesTest() override {
        PlayerPrefs::Close();
        DataFolder::Reset();
        std::filesystem::remove_all(folder);
    }
    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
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

TEST(Sha256Test, MatchesTheStandardDigests) {
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
