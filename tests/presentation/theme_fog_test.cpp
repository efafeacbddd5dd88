// Fog settings switch the fog on with their authored values and show one environment variant.
#include <gtest/gtest.h>

#include "presentation/fog_settings.h"
#include "theme_fixture.h"

namespace {

using engine::Color;
using engine::FogMode;
using engine::GameObject;

// Builds a FogSettings object with two environment variants and checks what it writes to the
// render settings and which objects it activates. Build() creates the objects and fills the fields
// in one world build, and the following step runs Start, which does the work. The two flags select
// the variant and whether the fog is touched at all. Render settings start on defaults in every
// test, so a value that should survive has to be set before that step.
class FogSettingsTest : public theme_test::ThemeTest {
protected:
    // Both variants start inactive except the second castle, which the scene leaves active.
    FogSettings* Build(bool showFirst, bool showFog) {
        world.BeginBuild();
        environmentFirst = Object("EnvironmentFirst", false);
        environmentSecond = Object("EnvironmentSecond", false);
        castleFirst = Object("CastleFirst", false);
        castleSecond = Object("CastleSecond", true);
        fog = world.CreateGameObject("Fog")->AddComponent<FogSettings>();
        fog->IsShowFirstEnvironment = showFirst;
        fog->IsShowFog = showFog;
        fog->EnvironmentFirst = environmentFirst;
        fog->EnvironmentSecond = environmentSecond;
        fog->CastleFirst = castleFirst;
        fog->CastleSecond = castleSecond;
        fog->SkyboxFirst = skyFirst;
        fog->SkyboxSecond = skySecond;
        fog->Fog_Mode = FogMode::Linear;
        fog->Fog_Color = fogColor;
        world.EndBuild();
        return fog;
    }

    GameObject* Object(const char* name, bool active) {
        GameObject* object = world.CreateGameObject(name);
        object->SetActive(active);
        return object;
    }

    const Color fogColor{0.6f, 0.7f, 0.9f, 1.f};
    engine::AssetRef<engine::Material> skyFirst = theme_test::MakeMaterial("SkyFirst");
    engine::AssetRef<engine::Material> skySecond = theme_test::MakeMaterial("SkySecond");
    GameObject *environmentFirst = nullptr, *environmentSecond = nullptr, *castleFirst = nullptr,
               *castleSecond = nullptr;
    FogSettings* fog = nullptr;
};

TEST_F(FogSettingsTest, ShowingFogAppliesEveryFogFieldAndTheFirstVariant) {
    Build(true, true);
    step();
    EXPECT_TRUE(render().fog);
    EXPECT_EQ(render().fogMode, FogMode::Linear);
    EXPECT_EQ(render().fogColor, fogColor);
    // Build() sets neither distance, so 25 and 127 are the defaults of FogSettings itself.
    EXPECT_FLOAT_EQ(render().fogStartDistance, 25.f);
    EXPECT_FLOAT_EQ(render().fogEndDistance, 127.f);
    EXPECT_EQ(render().skybox, skyFirst);
    EXPECT_TRUE(environmentFirst->activeSelf());
    EXPECT_TRUE(castleFirst->activeSelf());
    EXPECT_FALSE(environmentSecond->activeSelf());
    // Showing one variant activates its objects but does not deactivate those of the other.
    EXPECT_TRUE(castleSecond->activeSelf()) << "the other variant keeps its authored state";
}

TEST_F(FogSettingsTest, WithoutFogTheScenesFogStaysAsItWas) {
    // These values differ from the ones Build() gives to the fog, so a write during Start would
    // show up.
    render().fog = true;
    render().fogMode = FogMode::Exponential;
    render().fogColor = Color::Black();
    Build(false, false);
    step();
    EXPECT_TRUE(render().fog) << "not switched off";
    EXPECT_EQ(render().fogMode, FogMode::Exponential);
    EXPECT_EQ(render().fogColor, Color::Black());
    EXPECT_EQ(render().skybox, skySecond);
    EXPECT_TRUE(environmentSecond->activeSelf());
    EXPECT_FALSE(environmentFirst->activeSelf());
    EXPECT_FALSE(castleFirst->activeSelf());

    // Start leaves the fog alone when IsShowFog is false, but this method writes the fields
    // regardless: the fog goes off and the colour becomes fogColor.
    fog->ChangeFogSettings();  // called directly, the switch follows IsShowFog
    EXPECT_FALSE(render().fog);
    EXPECT_EQ(render().fogColor, fogColor);
}

TEST_F(FogSettingsTest, MissingEnvironmentObjectsAreSkipped) {
    Build(true, false);
    // The component still refers to this object when it is destroyed, so Start has to cope with a
    // reference whose target is gone.
    world.Destroy(environmentFirst);
    step();
    // The second round uses null references instead and calls Start by hand, because the step
    // above has already run it.
    fog->EnvironmentFirst = nullptr;
    fog->CastleFirst = nullptr;
    fog->SkyboxFirst = nullptr;
    fog->Start();
    EXPECT_EQ(render().skybox, nullptr) << "without a sky material the plain day sky shows";
}

}  // namespace
