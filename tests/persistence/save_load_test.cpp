#include "persistence/save_load.h"

#include <cfloat>
#include <cstring>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "persistence/json_helper.h"
#include "persistence/save_keys.h"
#include "persistence/temp_data_folder.h"
#include "platform/data/data_folder.h"
#include "platform/data/files.h"
#include "platform/data/sha256.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kTampering = "File tampering detected. Resetting Progress";

// A save file as the store writes it: the digest covers the entry list serialised alone.
std::string saveFileText(const Json& entries) {
    Json record;
    record["hashValue"] = engine::Sha256Hex(entries.dump(4));
    record["_savedData"] = entries;
    return record.dump(4);
}

Json entry(const std::string& key, const std::string& value) {
    return Json{{"_key", key}, {"_value", value}};
}

class SaveLoadTest : public persistence_test::TempDataFolderTest {
protected:
    // Index of the first log line containing `text`, or -1.
    int logIndex(const std::string& text) const {
        const auto& entries = log.entries();
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].level == engine::LogLevel::Info && entries[i].text.find(text) != std::string::npos)
                return static_cast<int>(i);
        return -1;
    }
    Json savedFile() const { return Json::parse(saveText()); }
};

TEST_F(SaveLoadTest, FirstRunCreatesAFileWithNoEntries) {
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 1);

    const Json file = savedFile();
    EXPECT_TRUE(file["_savedData"].empty());
    EXPECT_EQ(file["hashValue"], engine::Sha256Hex("[]"));
    EXPECT_EQ(file.begin().key(), "hashValue") << "fields stand in declaration order";
    EXPECT_TRUE(log.contains("New Game Creation Successful: " + saveFile().string(), engine::LogLevel::Info));
}

TEST_F(SaveLoadTest, SavedLevelSurvivesARestartAndLoadingDoesNotRewriteTheFile) {
    SaveLoad::Save<int>("Level", 4);
    SaveLoad::SaveProgress();
    const Json file = savedFile();
    ASSERT_EQ(file["_savedData"].size(), 1u);
    EXPECT_EQ(file["_savedData"][0], entry("Level", R"({"Value":[4]})"));
    const std::string written = saveText();

    restart();
    log.clear();
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 4);
    EXPECT_TRUE(log.contains("Game Load Successful: " + saveFile().string(), engine::LogLevel::Info));
    EXPECT_EQ(saveText(), written);
}

TEST_F(SaveLoadTest, SavingAKeyAgainReplacesItsValueInPlace) {
    SaveLoad::Save<int>("a", 1);
    SaveLoad::Save<int>("b", 2);
    SaveLoad::Save<int>("a", 3);
    SaveLoad::SaveProgress();

    EXPECT_EQ(savedFile()["_savedData"],
              Json::array({entry("a", R"({"Value":[3]})"), entry("b", R"({"Value":[2]})")}));
}

TEST_F(SaveLoadTest, ReadsAndUnwrittenSavesLeaveTheFileAlone) {
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::Keys<int>("never saved", 42)), 42);
    const std::string before = saveText();

    SaveLoad::Save<int>("Level", 5);
    EXPECT_EQ(saveText(), before) << "Save alone writes nothing";
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 5);

    SaveLoad::SaveProgress();
    EXPECT_EQ(savedFile()["_savedData"].size(), 1u) << "the default read added no entry";
}

TEST_F(SaveLoadTest, DeleteThenSaveProgressWritesEveryEntryBack) {
    SaveLoad::Save<int>("Level", 6);
    SaveLoad::Save<glm::vec3>("Camera_defaultOffset", glm::vec3(1, 2, 3));
    SaveLoad::SaveProgress();

    SaveLoad::DeleteProgress();
    EXPECT_FALSE(engine::files::Exists(saveFile()));
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 6) << "memory is untouched";

    SaveLoad::SaveProgress();
    restart();
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 6);
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::Keys<glm::vec3>("Camera_defaultOffset", {})), glm::vec3(1, 2, 3));
}

TEST_F(SaveLoadTest, SaveProgressBeforeAnyReadLoadsFirstAndKeepsStoredProgress) {
    SaveLoad::Save<int>("Level", 4);
    SaveLoad::SaveProgress();
    restart();

    SaveLoad::SaveProgress();

    restart();
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 4);
}

TEST_F(SaveLoadTest, AFileWrittenByHandWithTheRightDigestLoads) {
    engine::files::WriteFileAtomic(saveFile(),
                                   saveFileText(Json::array({entry("Level", R"({"Value":[7]})")})));
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 7);
    EXPECT_EQ(logIndex(kTampering), -1);
}

TEST_F(SaveLoadTest, FetchWithTheWrongTypeReturnsTheDefault) {
    SaveLoad::Save<glm::vec3>("offset", glm::vec3(1, 2, 3));
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::Keys<int>("offset", -1)), -1);
}

// Every file that is not exactly what the store wrote resets the progress.
struct BadFile {
    const char* name;
    std::string text;
};

class SaveLoadTamperingTest : public SaveLoadTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SaveLoadTamperingTest, ResetsProgressToAnEmptyFile) {
    engine::files::WriteFileAtomic(saveFile(), GetParam().text);

    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 1);

    const Json file = savedFile();
    EXPECT_TRUE(file["_savedData"].empty());
    EXPECT_EQ(file["hashValue"], engine::Sha256Hex("[]"));
    const int tampering = logIndex(kTampering);
    const int loaded = logIndex("Game Load Successful: " + saveFile().string());
    ASSERT_GE(tampering, 0);
    EXPECT_GT(loaded, tampering);

    SaveLoad::Save<int>("Level", 2);  // The store works on as usual.
    SaveLoad::SaveProgress();
    restart();
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 2);
}

std::string withReplaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

std::string goodFile() {
    return saveFileText(Json::array({entry("Level", R"({"Value":[4]})")}));
}

INSTANTIATE_TEST_SUITE_P(
    Files, SaveLoadTamperingTest,
    ::testing::Values(
        BadFile{"AlteredDigest", withReplaced(goodFile(), "\"hashValue\": \"", "\"hashValue\": \"0")},
        BadFile{"AlteredValue", withReplaced(goodFile(), "[4]", "[40]")},
        BadFile{"AlteredKey", withReplaced(goodFile(), "\"Level\"", "\"Levels\"")},
        BadFile{"NotJson", "{\"hashValue\": \"abc\", \"_savedData\": ["}, BadFile{"Empty", ""},
        BadFile{"WrongShape", R"({"hashValue": 5, "_savedData": {}})"},
        BadFile{"EntryWithoutValue", saveFileText(Json::array({Json{{"_key", "Level"}}}))},
        BadFile{"DuplicateKey", saveFileText(Json::array({entry("Level", R"({"Value":[4]})"),
                                                          entry("Level", R"({"Value":[9]})")}))}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// Floats written for a 3D vector read back bit for bit, through the file.
TEST_F(SaveLoadTest, VectorFloatsReadBackIdentically) {
    const std::vector<glm::vec3> values{
        {0.48f, 0.79f, 0.6f},
        {0.1f, -0.2f, 1.f / 3.f},
        {7.038531e-26f, -7.038531e-26f, 16777217.f},  // the short form of 7.038531e-26 reads wrong via double
        {FLT_MIN, FLT_TRUE_MIN, FLT_MAX},
        {-0.f, 1e-45f, -3.4028235e38f},
    };
    for (size_t i = 0; i < values.size(); ++i) SaveLoad::Save<glm::vec3>("v" + std::to_string(i), values[i]);
    SaveLoad::SaveProgress();
    restart();

    for (size_t i = 0; i < values.size(); ++i) {
        const glm::vec3 read =
            SaveLoad::Fetch(SaveKeys::Keys<glm::vec3>("v" + std::to_string(i), glm::vec3(99)));
        EXPECT_EQ(std::memcmp(&read, &values[i], sizeof read), 0) << "vector " << i;
    }
}

// The file is written only when what it holds would change: a load, saving the value already
// stored, or SaveProgress with nothing new leaves the very same file (no rename over it).
TEST_F(SaveLoadTest, SaveProgressWritesOnlyWhenAStoredValueChanges) {
    SaveLoad::Save<int>("Level", 4);
    SaveLoad::Save("Camera_defaultOffset", glm::vec3(1.f, 2.f, 3.f));
    SaveLoad::SaveProgress();
    restart();
    const std::string version = fileVersion(saveFile());
    const std::string text = saveText();

    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 4);
    SaveLoad::SaveProgress();
    SaveLoad::Save<int>("Level", 4);
    SaveLoad::Save("Camera_defaultOffset", glm::vec3(1.f, 2.f, 3.f));
    SaveLoad::SaveProgress();
    EXPECT_EQ(fileVersion(saveFile()), version) << "nothing changed: not written";

    SaveLoad::Save<int>("Level", 5);
    SaveLoad::SaveProgress();
    EXPECT_NE(fileVersion(saveFile()), version);
    EXPECT_NE(saveText(), text);
    const std::string changed = fileVersion(saveFile());
    SaveLoad::Save<int>("Level", 5);
    SaveLoad::SaveProgress();
    EXPECT_EQ(fileVersion(saveFile()), changed);

    // A deleted file is written again even though the store did not change.
    SaveLoad::DeleteProgress();
    SaveLoad::SaveProgress();
    ASSERT_TRUE(engine::files::Exists(saveFile()));
    EXPECT_NE(saveText().find(R"({\"Value\":[5]})"), std::string::npos);
}

// A save file that exists but cannot be read is not tampering: the progress in it may read fine
// in a later run. It is reported, left exactly as it is, and the run plays on defaults without
// ever writing or deleting it.
TEST_F(SaveLoadTest, ASaveFileThatCannotBeReadIsLeftAsItIsAndTheRunPlaysOnDefaults) {
    const std::string saved = saveFileText(Json::array({entry("Level", R"({"Value":[4]})")}));
    for (const testing_support::UnreadableFile& c : testing_support::UnreadableFiles()) {
        SCOPED_TRACE(c.name);
        if (c.needsNonRoot && testing_support::RunningAsRoot()) continue;
        std::filesystem::remove_all(saveFile());
        c.make(saveFile(), saved);
        restart();
        log.clear();
        const std::string version = fileVersion(saveFile());

        EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 1) << "defaults";
        SaveLoad::Save<int>("Level", 7);
        SaveLoad::SaveProgress();
        SaveLoad::DeleteProgress();
        SaveLoad::SaveProgress();
        EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 7) << "the run keeps its progress in memory";

        EXPECT_EQ(fileVersion(saveFile()), version) << "never written, never deleted";
        EXPECT_EQ(logIndex(kTampering), -1);
        EXPECT_EQ(logIndex("Successful"), -1);
        EXPECT_TRUE(log.contains("the save file " + saveFile().string() + " cannot be read",
                                 engine::LogLevel::Error));
        EXPECT_TRUE(engine::DataFolder::progressUnsaved());
        testing_support::MakeRemovable(c, saveFile());
    }
}

// A write that fails is never reported as a success, and the player is told once that progress
// cannot be saved.
TEST_F(SaveLoadTest, AFailedWriteLogsNoSuccessLineAndTellsThePlayerOnce) {
    const std::filesystem::path notAFolder = folder / "file";
    engine::files::WriteFileAtomic(notAFolder, "I am a file");
    for (const std::filesystem::path& dataDir : {notAFolder, notAFolder / "below"}) {
        SCOPED_TRACE(dataDir.string());
        engine::DataFolder::Set(dataDir);
        log.clear();
        EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 1);
        SaveLoad::Save<int>("Level", 2);
        SaveLoad::SaveProgress();
        EXPECT_EQ(logIndex("Successful"), -1);
        EXPECT_TRUE(log.contains("progress cannot be saved", engine::LogLevel::Error));
        EXPECT_TRUE(engine::DataFolder::progressUnsaved());
        const std::optional<std::string> notice = engine::DataFolder::TakeNotice();
        ASSERT_TRUE(notice.has_value());
        EXPECT_NE(notice->find(dataDir.string()), std::string::npos) << *notice;
        EXPECT_FALSE(engine::DataFolder::TakeNotice().has_value()) << "told once";
    }
    EXPECT_EQ(engine::files::ReadFile(notAFolder), "I am a file");
}

TEST(JsonHelper, WritesTheWrapperRecordCompactly) {
    EXPECT_EQ(JsonHelper::ToJson<int>({3}, false), R"({"Value":[3]})");
    EXPECT_EQ(JsonHelper::ToJson<glm::vec3>({glm::vec3(0.48f, 2.f, -3.5f)}, false),
              R"({"Value":[{"x":0.48,"y":2.0,"z":-3.5}]})");
    EXPECT_EQ(JsonHelper::ToJson<int>({1, 2}, true), "{\n    \"Value\": [\n        1,\n        2\n    ]\n}");
}

TEST(JsonHelper, ReadsNothingFromTextThatIsNotAWrapperOfItsType) {
    EXPECT_EQ(JsonHelper::FromJson<int>(R"({"Value":[3,4]})"), (std::vector<int>{3, 4}));
    for (const char* bad : {"", "{", "[3]", R"({"Value":3})", R"({"Value":["3"]})", R"({"Value":[1.5]})",
                            R"({"Value":[3000000000]})"})
        EXPECT_TRUE(JsonHelper::FromJson<int>(bad).empty()) << bad;
    EXPECT_TRUE(JsonHelper::FromJson<glm::vec3>(R"({"Value":[{"x":1,"y":2}]})").empty());
}

}  // namespace
