// Data assets: loaded once per path and shared, enabled after their fields are set, able to
// refer to each other; resources by path; the project settings the physics module is fed from.
#include "platform/data/asset_database.h"

#include "data_test_support.h"
#include "platform/data/project_settings.h"
#include "platform/data/resources.h"
#include "platform/data/scene_writer.h"

using namespace engine;
using namespace data_test;

namespace {

class AssetDatabaseTest : public DataTest {};

TEST_F(AssetDatabaseTest, AnAssetLoadsOnceIsSharedAndIsEnabledWithItsFieldsSet) {
    write("Counters/Ping.asset.json",
          R"({ "type": "Counter", "fields": { "Start": 3, "Next": "Counters/Pong" } })");
    write("Counters/Pong.asset.json",
          R"({ "type": "Counter", "fields": { "Start": 8, "Next": "Counters/Ping" } })");
    install();
    AssetRef<Counter> ping = data->assets().Load<Counter>("Counters/Ping");
    ASSERT_NE(ping, nullptr);
    EXPECT_EQ(ping, data->assets().Load<Counter>("Counters/Ping"));
    EXPECT_EQ(ping->enabledCount, 1);
    EXPECT_EQ(ping->value, 3) << "OnEnable saw the authored Start";
    EXPECT_EQ(ping->assetPath(), "Counters/Ping");
    EXPECT_EQ(ping->name(), "Ping");
    ASSERT_NE(ping->Next, nullptr);
    EXPECT_EQ(ping->Next->Next, ping) << "assets that refer to each other share one instance each";
    EXPECT_EQ(ping->Next, data->assets().Load<Counter>("Counters/Pong"));
    EXPECT_EQ(data->assets().loadedCount(), 2u);
    ping->Next->Next.reset();  // Break the cycle so both are released with the database.
}

TEST_F(AssetDatabaseTest, AnAssetWrittenOutReadsBackTheSame) {
    write("Counters/Solo.asset.json",
          R"({ "type": "Counter", "fields": { "Start": -2, "Note": "a \"note\"", "Next": null } })");
    install();
    const std::string text = WriteAssetText(*data->assets().Load<Counter>("Counters/Solo"));
    write("Counters/Copy.asset.json", text);
    AssetRef<Counter> copy = data->assets().Load<Counter>("Counters/Copy");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Start, -2);
    EXPECT_EQ(copy->Note, "a \"note\"");
    EXPECT_EQ(WriteAssetText(*copy), text);
}

TEST_F(AssetDatabaseTest, ResourcesLoadByPathAndAMissingOneIsTriedAgain) {
    install();
    EXPECT_EQ(Resources::Load<Counter>("GameSetting"), nullptr);
    EXPECT_EQ(log.count(LogLevel::Error), 0u) << "a missing resource is no error";
    write("Resources/GameSetting.asset.json", R"({ "type": "Counter", "fields": { "Start": 1 } })");
    AssetRef<Counter> setting = Resources::Load<Counter>("GameSetting");
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting, Resources::Load<Counter>("GameSetting"));
    EXPECT_EQ(Resources::Load<Counter>("../GameSetting"), nullptr)
        << "resource paths stay inside the resources folder";
}

struct DisableWatch : Asset {
    static inline int enabled = 0;
    static inline int disabled = 0;
    int Size = 0;
    void OnEnable() override { ++enabled; }
    void OnDisable() override { ++disabled; }
};

TEST_F(AssetDatabaseTest, AnAssetReleasedByEveryHolderIsDisabledIfItWasEnabled) {
    using Watch = DisableWatch;
    TypeRegistry::get().asset<Watch>("DisableWatch").field<&Watch::Size>("Size");
    {
        AssetRef<Watch> made = CreateAsset<Watch>();
        AssetRef<Watch> second = made;
        made.reset();
        EXPECT_EQ(Watch::disabled, 0);
    }
    EXPECT_EQ(Watch::disabled, 1);

    write("Broken.asset.json", R"({ "type": "DisableWatch", "fields": { "Size": "big" } })");
    write("Fine.asset.json", R"({ "type": "DisableWatch", "fields": { "Size": 2 } })");
    install();
    EXPECT_EQ(data->assets().Load("Broken"), nullptr);
    EXPECT_EQ(Watch::enabled, 1);
    EXPECT_EQ(Watch::disabled, 1) << "an asset that never came alive is dropped without hooks";
    ASSERT_NE(data->assets().Load("Fine"), nullptr);
    data->assets().Clear();
    EXPECT_EQ(Watch::enabled, 2);
    EXPECT_EQ(Watch::disabled, 2);
}

TEST(ProjectSettingsTest, TheShippedSettingsNameTheOpponentLayerAndFeedPhysics) {
    DataErrors errors;
    const ProjectSettings s =
        LoadProjectSettings(std::filesystem::path(LANECLASH_SOURCE_DIR) / "assets/ProjectSettings.json",
                            "ProjectSettings.json", errors);
    EXPECT_TRUE(errors.empty()) << errors.text();
    EXPECT_EQ(s.NameToLayer("OpponentCollegue"), 18);
    EXPECT_TRUE(s.HasTag("Player"));
    EXPECT_TRUE(s.HasTag("opponentcollegue"));
    EXPECT_TRUE(s.HasTag("Aim"));
    EXPECT_FALSE(s.buildScenes.empty());
    EXPECT_GT(s.fixedTimestep, 0.f);
}

TEST(ProjectSettingsTest, IgnoredPairsClearBothBitsOfTheCollisionMatrix) {
    const auto folder = MakeTempFolder("laneclash-settings");
    WriteText(folder / "ProjectSettings.json", R"({
        "ignoreLayerCollisions": [ ["Player", "OpponentCollegue"], [5, 5] ],
        "layers": { "8": "Player", "18": "OpponentCollegue" },
        "gravity": [0, -20, 0], "fixedTimestep": 0.01 })");
    DataErrors errors;
    const ProjectSettings s =
        LoadProjectSettings(folder / "ProjectSettings.json", "ProjectSettings.json", errors);
    EXPECT_TRUE(errors.empty()) << errors.text();
    EXPECT_FALSE(s.LayersCollide(8, 18));
    EXPECT_FALSE(s.LayersCollide(18, 8));
    EXPECT_FALSE(s.LayersCollide(5, 5));
    EXPECT_TRUE(s.LayersCollide(8, 8));
    EXPECT_EQ(s.layerCollisionMasks[18], ~(1u << 8));
    EXPECT_EQ(s.gravity, glm::vec3(0, -20, 0));
    EXPECT_EQ(s.fixedTimestep, 0.01f);
    std::filesystem::remove_all(folder);
}

}  // namespace
