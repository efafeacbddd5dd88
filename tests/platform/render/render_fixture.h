#pragma once
// A world with the headless renderer, and helpers to put render components in it.
#include <memory>
#include <string>

#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "support/world_fixture.h"

namespace render_test {

class RenderTest : public testing_support::WorldTest {
protected:
    // The lighting is the test world's own: each test starts on the defaults.
    RenderTest() : renderer(engine::Renderer::createHeadless(640, 360)) { world.addSystem(renderer.get()); }
    ~RenderTest() override { world.removeSystem(renderer.get()); }

    engine::Camera* addCamera(const std::string& name = "Main Camera",
                              const std::string& tag = "MainCamera") {
        engine::GameObject* o = world.CreateGameObject(name);
        o->setTag(tag);
        o->transform().setPosition({0.f, 5.f, -10.f});
        return o->AddComponent<engine::Camera>();
    }

    static engine::AssetRef<engine::Material> material(engine::Color color, std::string name = "Material") {
        auto m = engine::CreateAsset<engine::Material>();
        m->color = color;
        m->setName(std::move(name));
        return m;
    }

    engine::MeshRenderer* addRenderer(engine::MeshKind kind, engine::AssetRef<engine::Material> mat,
                                      engine::Transform* parent = nullptr,
                                      const std::string& name = "Renderer") {
        engine::GameObject* o = world.CreateGameObject(name, parent);
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->mesh = kind;
        if (mat) r->setSharedMaterials({std::move(mat)});
        return r;
    }

    // Steps one frame and returns what it drew.
    const engine::DrawList& frame() {
        step(1);
        return renderer->drawList();
    }

    std::unique_ptr<engine::Renderer> renderer;
};

}  // namespace render_test
