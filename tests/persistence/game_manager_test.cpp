#include "persistence/game_manager.h"

#include <functional>
#include <string>
#include <vector>

#include "persistence/temp_data_folder.h"
#include "platform/data/preferences.h"

namespace {

class GameManagerTest : public persistence_test::TempDataFolderTest {};

struct Tuning {
    const char* key;
    float defaultValue;
    std::function<float()> read;
    std::function<void(float)> write;
};

std::vector<Tuning> tunings() {
    GameManager& m = GameManager::Instance();
    return {
        {"MovementSpeed", 5.f, [&m] { return m.MovementSpeed(); }, [&m](float v) { m.MovementSpeed(v); }},
        {"HorizontalSpeedValue", 0.48f, [&m] { return m.HorizontalSpeedValue(); },
         [&m](float v) { m.HorizontalSpeedValue(v); }},
        {"VerticalSpeedValue", 0.79f, [&m] { return m.VerticalSpeedValue(); },
         [&m](float v) { m.VerticalSpeedValue(v); }},
        {"VerticalHeightValue", 0.6f, [&m] { return m.VerticalHeightValue(); },
         [&m](float v) { m.VerticalHeightValue(v); }},
        {"DistanceToThrow", 12.f, [&m] { return m.DistanceToThrow(); },
         [&m](float v) { m.DistanceToThrow(v); }},
        {"CameraPos", 0.f, [&m] { return static_cast<float>(m.CameraPos()); },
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
    for (const Tuning& t : tunings()) t.write(20.f);
    restart();
    for (const Tuning& t : tunings()) {
        EXPECT_EQ(t.read(), 20.f) << t.key;
        EXPECT_TRUE(engine::PlayerPrefs::HasKey(t.key)) << t.key;
    }
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CameraPos", -1), 20) << "CameraPos is stored as an integer";
}

TEST(GameManager, SettingBroadcastReachesTheSubscribersItStartedWith) {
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
