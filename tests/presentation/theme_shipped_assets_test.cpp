// The shipped environment and theme templates work as placed in a scene: the meadow variant
// shows with its sky and fog, and the theme of the level being played lights it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/int_variable.h"
#include "game_types.h"
#include "platform/app/register_engine_types.h"
#include "platform/data/data_layer.h"
#include "presentation/theme_manager.h"
#include "theme_fixture.h"

namespace {

class ShippedThemeAssetsTest : public theme_test::ThemeTest {
protected:
    ShippedThemeAssetsTest() {
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        data = engine::InstallDataLayer(world, std::filesystem::path(LANECLASH_SOURCE_DIR) / "assets");
    }
    ~ShippedThemeAssetsTest() override {
        world.Clear();
        data.reset();
    }

    engine::GameObject* Copy(const char* path) {
        engine::DataErrors errors;
        engine::GameObject* original = data->templates().Get(path, errors);
        EXPECT_NE(original, nullptr) << path << ": " << errors.text();
        return original != nullptr ? world.Instantiate(*original) : nullptr;
    }

    bool Active(engine::GameObject& root, const char* child) const {
        engine::Transform* t = root.transform().Find(child);
        EXPECT_NE(t, nullptr) << child;
        return t != nullptr && t->gameObject().activeSelf();
    }

    std::unique_ptr<engine::DataLayer> data;
};

TEST_F(ShippedThemeAssetsTest, EnvironmentAndThemeApplyWhenTheLevelStarts) {
    engine::GameObject* environment = Copy("Themes/Environment");
    engine::GameObject* themes = Copy("Themes/ThemeManager");
    ASSERT_NE(environment, nullptr);
    ASSERT_NE(themes, nullptr);
    data->assets().Load<IntVariable>("Variables/LevelNumber")->Value(2);
    step();

    EXPECT_TRUE(Active(*environment, "EnvironmentFirst"));
    EXPECT_TRUE(Active(*environment, "CastleFirst"));
    EXPECT_FALSE(Active(*environment, "EnvironmentSecond"));
    EXPECT_FALSE(Active(*environment, "CastleSecond"));
    EXPECT_EQ(render().skybox, data->assets().Load<engine::Material>("Themes/Materials/SkyMeadow"));
    EXPECT_TRUE(render().fog);
    EXPECT_EQ(render().fogMode, engine::FogMode::Linear);
    EXPECT_LT(render().fogStartDistance, render().fogEndDistance);

    const auto* manager = themes->GetComponent<ThemeManager>();
    ASSERT_GE(manager->_themeColor.size(), 2u);
    EXPECT_EQ(render().ambientSkyColor, manager->_themeColor[1].lightColor.lightColor);
    EXPECT_EQ(render().ambientGroundColor, manager->_themeColor[1].lightColor.groundColor);
    for (const engine::LogEntry& entry : log.entries())
        EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.text;
}

}  // namespace
