#include "persistence/game_setting.h"

#include <filesystem>
#include <memory>
#include <string>

#include "game_types.h"
#include "persistence/temp_data_folder.h"
#include "platform/app/register_engine_types.h"
#include "platform/data/data_layer.h"

namespace {

// An asset folder of the test's own, with the data layer reading from it.
class GameSettingTest : public persistence_test::TempDataFolderTest {
protected:
    GameSettingTest() {
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        std::filesystem::create_directories(assets / "Resources");
        data = engine::InstallDataLayer(world, assets);
    }
    ~GameSettingTest() override { data.reset(); }

    void writeResource(const std::string& text) {
        engine::files::WriteFileAtomic(assets / "Resources" / "GameSetting.asset.json", text);
    }

    std::filesystem::path assets = folder / "assets";
    std::unique_ptr<engine::DataLayer> data;
};

TEST_F(GameSettingTest, IsEmptyWithoutTheResourceAndLoadsItOnALaterAccess) {
    EXPECT_EQ(GameSetting::Instance(), nullptr);

    writeResource(R"({"type": "GameSetting", "fields": {"gameName": "Laneclash", "build": 7}})");

    const engine::AssetRef<GameSetting> setting = GameSetting::Instance();
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->gameName, "Laneclash");
    EXPECT_EQ(setting->build, 7);
    EXPECT_FALSE(setting->developmentMode);
    EXPECT_EQ(GameSetting::Instance(), setting) << "loaded once";
}

TEST_F(GameSettingTest, AResourceOfAnotherTypeIsNotTheSetting) {
    writeResource(R"({"type": "RemoteConfigData", "fields": {}})");
    EXPECT_EQ(GameSetting::Instance(), nullptr);
}

TEST_F(GameSettingTest, TheShippedResourceIsTheSetting) {
    data.reset();
    data = engine::InstallDataLayer(world, std::filesystem::path(LANECLASH_SOURCE_DIR) / "assets");
    const engine::AssetRef<GameSetting> setting = GameSetting::Instance();
    ASSERT_NE(setting, nullptr);
    EXPECT_FALSE(setting->gameName.empty());
}

}  // namespace
