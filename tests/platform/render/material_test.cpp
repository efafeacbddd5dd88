// Materials' named colours, per-renderer override blocks, and the names data uses for render types.
#include "platform/render/material.h"

#include <gtest/gtest.h>

#include "platform/data/reflect.h"
#include "platform/render/material_property_block.h"
#include "platform/render/register_types.h"
#include "platform/render/render_settings.h"

namespace {

using engine::Color;

TEST(Material, MainColourIsUnderColorAndOtherColoursByName) {
    engine::Material m;
    m.SetColor("_Color", {1, 0, 0, 1});
    EXPECT_EQ(m.color, (Color{1, 0, 0, 1}));
    m.color = {0, 1, 0, 1};
    EXPECT_EQ(m.GetColor("_Color"), (Color{0, 1, 0, 1}));

    EXPECT_FALSE(m.HasColor("_EmissionColor"));
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::Clear());
    m.SetColor("_EmissionColor", {0.5f, 0.5f, 0.5f, 1});
    m.SetColor("_EmissionColor", {0.25f, 0.25f, 0.25f, 1});
    EXPECT_EQ(m.GetColor("_EmissionColor"), (Color{0.25f, 0.25f, 0.25f, 1}));
    EXPECT_EQ(m.colors.size(), 1u) << "setting again replaces";
}

TEST(MaterialPropertyBlock, HoldsAFewColoursAndRefusesMore) {
    engine::MaterialPropertyBlock block;
    EXPECT_TRUE(block.isEmpty());
    for (int i = 0; i < engine::MaterialPropertyBlock::kCapacity; ++i)
        EXPECT_TRUE(block.SetColor("_P" + std::to_string(i), {float(i), 0, 0, 1}));
    EXPECT_FALSE(block.SetColor("_OneTooMany", Color::White()));
    EXPECT_FALSE(block.HasColor("_OneTooMany"));
    EXPECT_TRUE(block.SetColor("_P0", {9, 9, 9, 1})) << "replacing needs no room";
    EXPECT_EQ(block.GetColor("_P0"), (Color{9, 9, 9, 1}));
    block.Clear();
    EXPECT_FALSE(block.HasColor("_P0"));
}

TEST(RenderTypes, DataNamesTheKindsMethodsAndValuesItAuthors) {
    engine::RegisterRenderTypes();
    const engine::TypeRegistry& registry = engine::TypeRegistry::get();

    EXPECT_EQ(registry.find("Material")->kind, engine::TypeKind::Asset);
    ASSERT_NE(registry.find("ParticleSystem")->findMethod("Play"), nullptr);

    const engine::EnumInfo* fog = registry.findEnum(typeid(engine::FogMode));
    ASSERT_NE(fog, nullptr);
    int value = -1;
    EXPECT_TRUE(fog->valueOf("ExponentialSquared", value));
    EXPECT_EQ(value, static_cast<int>(engine::FogMode::ExponentialSquared));
}

}  // namespace
