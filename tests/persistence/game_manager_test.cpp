#include "persistence/game_manager.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "persistence/temp_data_folder.h"
#include "platform/core/world.h"
#include "platform/data/preferences.h"

namespace {

class GameManagerTest : public persistence_test::TempDataFolderTest {};

struct Tuning {
    const char* key;
    GameManager::Tuning tuning;
    float defaultValue;
    std::function<float()> read;
    std::function<void(float)> write;
};

std::vector<Tuning> tunings() {
    GameManager& m = GameManager::Instance();
    return {
        {"MovementSpeed", GameManager::Tuning::MovementSpeed, 5.f, [&m] { return m.MovementSpeed(); },
         [&m](float v) { m.MovementSpeed(v); }},
        {"HorizontalSpeedValue", GameManager::Tuning::HorizontalSpeedValue, 0.48f,
         [&m] { return m.HorizontalSpeedValue(); }, [&m](float v) { m.HorizontalSpeedValue(v); }},
        {"VerticalSpeedValue", GameManager::Tuning::VerticalSpeedValue, 0.79f,
         [&m] { return m.VerticalSpeedValue(); }, [&m](float v) { m.VerticalSpeedValue(v); }},
        {"VerticalHeightValue", GameManager::Tuning::VerticalHeightValue, 0.6f,
         [&m] { return m.VerticalHeightValue(); }, [&m](float v) { m.VerticalHeightValue(v); }},
        {"DistanceToThrow", GameManager::Tuning::DistanceToThrow, 12.f, [&m] { return m.DistanceToThrow(); },
         [&m](float v) { m.DistanceToThrow(v); }},
        {"CameraPos", GameManager::Tuning::CameraPos, 0.f, [&m] { return static_cast<float>(m.CameraPos()); },
         [&m](float v) { m.CameraPos(static_cast<int>(v)); }},
    };
}

TEST_F(GameManagerTest, FreshDeviceReadsTheDefaultsAndStoresNothing) {
    for (const Tuning& t : tunings()) {
        EXPECT_EQ(t.read(), t.defaultValue) << t.key;
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(t.key)) << t.key;
    }
    EXPECT_FALSE(engine::files::Exists(folder / "PlayerPrefs.json"));
}

TEST_F(GameManagerTest, WritesGoToThePreferenceStoreUnderThePropertyNameAndSurviveARestart) {
    for (const Tuning& t : tunings()) t.write(2.f);
    restart();
    for (const Tuning& t : tunings()) {
        const GameManager::TuningRange range = GameManager::Range(t.tuning);
        EXPECT_EQ(t.read(), std::clamp(2.f, range.min, range.max)) << t.key;
        EXPECT_TRUE(engine::PlayerPrefs::HasKey(t.key)) << t.key;
    }
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CameraPos", -1), 2) << "CameraPos is stored as an integer";
}

// The preference file is the player's: a speed of 0 stalled every match, a height of 0 made every
// throw's velocity NaN. Each value reads held within the range its slider offers, and the first
// such read warns; the file itself is not rewritten by reading.
TEST_F(GameManagerTest, StoredValuesOutsideTheirRangeReadWithinItWithOneWarningEach) {
    const std::vector<float> stored = {0.f, -5.f, 1e30f, -1e30f};
    for (const Tuning& t : tunings()) {
        const GameManager::TuningRange range = GameManager::Range(t.tuning);
        ASSERT_LT(range.min, range.max) << t.key;
        const bool isInteger = t.key == std::string("CameraPos");
        if (!isInteger) {
            EXPECT_GT(range.min, 0.f) << t.key << ": no speed, height or distance of 0";
        }
        for (float value : stored) {
            SCOPED_TRACE(std::string(t.key) + " stored as " + std::to_string(value));
            if (isInteger)
                engine::PlayerPrefs::SetInt(t.key, value > 0.f ? 2000000000 : -2000000000);
            else
                engine::PlayerPrefs::SetFloat(t.key, value);
            const float read = t.read();
            EXPECT_GE(read, range.min);
            EXPECT_LE(read, range.max);
            EXPECT_EQ(read, value > range.max ? range.max : range.min);
            EXPECT_NE(GameManager::Stored(t.tuning), read) << "the stored value is left as it is";
        }
    }
    for (const Tuning& t : tunings()) {
        int warnings = 0;
        for (const auto& e : log.entries())
            if (e.level == engine::LogLevel::Warning &&
                e.text.find(std::string("preference ") + t.key + " ") == 0)
                ++warnings;
        EXPECT_EQ(warnings, 1) << t.key;
    }
}

TEST(GameManager, SettingBroadcastReachesTheSubscribersItStartedWith) {
    engine::World world;  // the game manager is the world's
    GameManager::SettingDelegate& setting = GameManager::Instance()._setting;
    ASSERT_TRUE(setting.empty());
    std::vector<std::string> heard;
    GameManager::SettingDelegate::Token b = 0, late = 0;
    // A panel that closes another while handling the broadcast, and opens a new one.
    const auto a = setting.Add([&](bool open, const std::string& name) {
        heard.push_back("a" + name + (open ? "+" : "-"));
        if (late == 0) {
            setting.Remove(b);
            late = setting.Add([&](bool, const std::string&) { heard.push_back("late"); });
        }
    });
    b = setting.Add(
        [&](bool open, const std::string& name) { heard.push_back("b" + name + (open ? "+" : "-")); });

    setting.Invoke(true, "Sound");
    EXPECT_EQ(heard, (std::vector<std::string>{"aSound+", "bSound+"}));

    heard.clear();
    setting.Invoke(false, "Sound");
    EXPECT_EQ(heard, (std::vector<std::string>{"aSound-", "late"}));

    setting.Remove(a);
    setting.Remove(late);
    EXPECT_TRUE(setting.empty());
}

}  // namespace
