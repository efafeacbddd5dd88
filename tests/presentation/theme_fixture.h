#pragma once
// A world with fresh render settings, and renderers and materials made in code, for the theme
// and environment tests.

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "support/world_fixture.h"

namespace theme_test {

inline engine::AssetRef<engine::Material> MakeMaterial(const std::string& name,
                                                       engine::Color color = engine::Color::White()) {
    auto material = engine::CreateAsset<engine::Material>();
    material->setName(name);
    material->color = color;
    return material;
}

// The lighting the themes write is the test world's own, so each test starts on the defaults.
class ThemeTest : public testing_support::WorldTest {
protected:
    engine::MeshRenderer* MakeRenderer(const std::string& name,
                                       std::vector<engine::AssetRef<engine::Material>> materials) {
        auto* renderer = world.CreateGameObject(name)->AddComponent<engine::MeshRenderer>();
        renderer->setSharedMaterials(std::move(materials));
        return renderer;
    }

    static engine::RenderSettings& render() { return engine::RenderSettings::active(); }
};

}  // namespace theme_test
