// ColorProperty lays a colour over one renderer's materials, adopting the material's colour for
// opaque black.
#include "presentation/theme_color_property.h"

#include <gtest/gtest.h>

#include "theme_fixture.h"

namespace {

using engine::Color;

// Builds a renderer with a red and a blue material, puts a ColorProperty on the same object and
// reads back the colour it wrote into the renderer's property block. The fixture's Build() sets
// the fields inside a world build, so the colour is already applied when it returns. Override()
// then reads the block, never the material, which keeps the two apart in the checks.
const Color kRed{1.f, 0.f, 0.f, 1.f};
const Color kBlue{0.f, 0.f, 1.f, 1.f};

class ColorPropertyTest : public theme_test::ThemeTest {
protected:
    ColorProperty* Build(Color color, int materialIndex = 0, const char* property = "_Color") {
        world.BeginBuild();
        renderer = MakeRenderer("Box", {red, blue});
        property_ = renderer->gameObject().AddComponent<ColorProperty>();
        property_->color = color;
        property_->materialIndex = materialIndex;
        property_->baseColorId = property;
        world.EndBuild();
        return property_;
    }

    // A missing property is reported as a failure, but the function still returns what the block
    // gives for it.
    Color Override(const char* property = "_Color") const {
        engine::MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        EXPECT_TRUE(block.HasColor(property)) << property;
        return block.GetColor(property);
    }

    engine::AssetRef<engine::Material> red = theme_test::MakeMaterial("Red", kRed);
    engine::AssetRef<engine::Material> blue = theme_test::MakeMaterial("Blue", kBlue);
    engine::MeshRenderer* renderer = nullptr;
    ColorProperty* property_ = nullptr;
};

TEST_F(ColorPropertyTest, OpaqueBlackAdoptsTheMaterialsColourAndKeepsIt) {
    Build(Color::Black());
    EXPECT_EQ(property_->color, kRed);
    EXPECT_EQ(Override(), kRed);
    EXPECT_EQ(renderer->drawnColor(), kRed);
    EXPECT_EQ(property_->renderer.get(), renderer) << "found on its own object";

    // If the material were read again, the override would now turn white.
    red->color = Color::White();  // later calls apply the adopted colour
    property_->ChangeColor(property_->color);
    EXPECT_EQ(Override(), kRed);
}

TEST_F(ColorPropertyTest, ColoursOtherThanOpaqueBlackAreAppliedAsTheyAre) {
    struct Case {
        Color color;
        Color applied;
    };
    // Alpha falls short of 1 by a millionth and still counts as opaque black, so slot 1's blue is
    // adopted; a red of 0.01 is already too far off and is applied as it is.
    const Color nearBlack{0.f, 0.f, 0.f, 1.f - 1e-6f};  // within the tolerance
    for (const Case& c :
         {Case{Color::Clear(), Color::Clear()}, Case{{0.2f, 0.3f, 0.4f, 1.f}, {0.2f, 0.3f, 0.4f, 1.f}},
          Case{{0.01f, 0.f, 0.f, 1.f}, {0.01f, 0.f, 0.f, 1.f}}, Case{nearBlack, kBlue}}) {
        Build(c.color, 1);
        EXPECT_EQ(Override(), c.applied);
        // Leaves renderer and property_ dangling until the next Build() assigns them again.
        world.Clear();
    }
}

TEST_F(ColorPropertyTest, ChangeColorReplacesTheOverrideAndLeavesTheSharedMaterials) {
    Build({0.5f, 0.5f, 0.5f, 1.f}, 0, "_EmissionColor");
    renderer->SetColor("_Color", kBlue);  // an override from elsewhere, replaced below
    property_->ChangeColor(kBlue);
    EXPECT_EQ(Override("_EmissionColor"), kBlue);
    engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    // The colour set from elsewhere is gone, because ChangeColor replaces the whole block.
    EXPECT_EQ(block.count(), 1);
    EXPECT_EQ(red->color, kRed);
    EXPECT_FALSE(red->HasColor("_EmissionColor"));

    // Black adopts the material's main colour even though the override is written to
    // "_EmissionColor".
    property_->ChangeColor(Color::Black());
    EXPECT_EQ(Override("_EmissionColor"), kRed) << "slot 0's main colour";
}

TEST_F(ColorPropertyTest, AMissingRendererOrMaterialChangesNothing) {
    world.BeginBuild();
    auto* bare = world.CreateGameObject("Bare")->AddComponent<ColorProperty>();
    world.EndBuild();
    bare->ChangeColor(kRed);
    EXPECT_EQ(bare->color, kRed);

    // The renderer has two materials, so there is nothing to adopt and the black itself is
    // applied.
    Build(Color::Black(), 5);
    EXPECT_EQ(property_->color, Color::Black()) << "no material at index 5";
    EXPECT_EQ(Override(), Color::Black());
}

}  // namespace
