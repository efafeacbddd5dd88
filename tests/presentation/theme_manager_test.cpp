// The theme manager applies the light colours of the theme of the level being played.
#include "presentation/theme_manager.h"

#include <gtest/gtest.h>

#include "core/int_variable.h"
#include "theme_fixture.h"

namespace {

using engine::Color;

class ThemeManagerTest : public theme_test::ThemeTest {
protected:
    // Themes whose colours carry their index in the red channel.
    static ThemeManager::ThemeColor Theme(int index) {
        const float tag = 0.1f * static_cast<float>(index + 1);
        ThemeManager::ThemeColor theme;
        theme.lightColor.lightColor = {tag, 0.9f, 0.9f, 1.f};
        theme.lightColor.equatorColor = {tag, 0.5f, 0.5f, 1.f};
        theme.lightColor.groundColor = {tag, 0.2f, 0.2f, 1.f};
        theme.lightColor.fogColor = {tag, 0.7f, 0.8f, 0.5f};
        return theme;
    }

    // The manager reads the shared level number when it first runs, so the level manager may
    // write it after the scene is created.
    ThemeManager* Build(int themes) {
        world.BeginBuild();
        manager = world.CreateGameObject("Theme")->AddComponent<ThemeManager>();
        for (int i = 0; i < themes; ++i) manager->_themeColor.push_back(Theme(i));
        manager->_startLevel.UseConstant = false;
        manager->_startLevel.Variable = levelNumber;
        world.EndBuild();
        return manager;
    }

    float AppliedTag() const { return render().ambientSkyColor.r; }

    engine::AssetRef<IntVariable> levelNumber = engine::CreateAsset<IntVariable>();
    ThemeManager* manager = nullptr;
};

TEST_F(ThemeManagerTest, LevelsCycleThroughTheThemes) {
    struct Case {
        int themes, level, theme;
    };
    for (const Case& c :
         {Case{4, 6, 1}, Case{4, 1, 0}, Case{4, 4, 3}, Case{4, 5, 0}, Case{1, 9, 0}, Case{3, 301, 0}}) {
        engine::RenderSettings::ResetToDefaults();
        Build(c.themes);
        levelNumber->Value(c.level);
        step();
        EXPECT_FLOAT_EQ(AppliedTag(), Theme(c.theme).lightColor.lightColor.r)
            << c.themes << " themes, level " << c.level;
        world.Clear();
    }
}

TEST_F(ThemeManagerTest, ApplyThemeSetsTheAmbientAndFogColoursOnly) {
    Build(3);
    render().fog = true;
    render().fogStartDistance = 12.f;
    manager->ApplyTheme(2);
    const ThemeManager::LightColor expected = Theme(2).lightColor;
    EXPECT_EQ(render().ambientSkyColor, expected.lightColor);
    EXPECT_EQ(render().ambientEquatorColor, expected.equatorColor);
    EXPECT_EQ(render().ambientGroundColor, expected.groundColor);
    EXPECT_EQ(render().fogColor, expected.fogColor);
    EXPECT_TRUE(render().fog);
    EXPECT_FLOAT_EQ(render().fogStartDistance, 12.f);
}

TEST_F(ThemeManagerTest, NoThemesOrALevelBelowOneLeaveTheRenderSettingsAlone) {
    const engine::RenderSettings before = render();
    for (const int themes : {0, 4}) {
        Build(themes);
        levelNumber->Value(0);  // gives theme index -1
        step();
        EXPECT_EQ(render().ambientSkyColor, before.ambientSkyColor) << themes;
        EXPECT_EQ(render().fogColor, before.fogColor) << themes;
        world.Clear();
    }
    Build(2);
    manager->ApplyTheme(2);
    manager->ApplyTheme(-1);
    EXPECT_EQ(render().ambientGroundColor, before.ambientGroundColor);
}

}  // namespace
