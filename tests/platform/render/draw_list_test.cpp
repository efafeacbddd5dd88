// Building the frame: instancing by mesh and material, colour overrides, material slots.
#include "platform/render/draw_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/render/material_property_block.h"
#include "platform/render/text_label.h"
#include "render_fixture.h"

namespace {

using engine::Color;
using engine::MeshKind;
using render_test::RenderTest;

class DrawListTest : public RenderTest {
protected:
    // Two crowds of `perCrowd` running figures, one material each, on a ground plane, each with a
    // count label.
    void buildMatch(int perCrowd) {
        addCamera();
        addRenderer(MeshKind::Plane, material({0.3f, 0.8f, 0.3f, 1}, "Ground"));
        const auto crowdMaterials = {material({0, 0, 1, 1}, "Blue"), material({1, 0, 0, 1}, "Red")};
        float lane = -2.f;
        for (const auto& m : crowdMaterials) {
            engine::GameObject* leader = world.CreateGameObject("Leader");
            leader->transform().setPosition({lane, 0, 0});
            lane += 4.f;
            for (int i = 0; i < perCrowd; ++i) {
                engine::MeshRenderer* r = addRenderer(MeshKind::Figure, m, &leader->transform(), "Member");
                r->setFigureMotion(engine::FigureMotion::Run, 0.1f * static_cast<float>(i));
                r->transform().setLocalPosition(
                    {0.1f * static_cast<float>(i % 10), 0, 0.1f * static_cast<float>(i / 10)});
            }
            auto* label =
                world.CreateGameObject("Count", &leader->transform())->AddComponent<engine::TextLabel>();
            label->setText(std::to_string(perCrowd));
        }
    }
};

struct CrowdSize {
    int small, large;
};

class FlatDrawCalls : public DrawListTest, public ::testing::WithParamInterface<CrowdSize> {};

TEST_P(FlatDrawCalls, DrawCallsDoNotGrowWithTheCrowd) {
    buildMatch(GetParam().small);
    frame();
    const engine::RenderStats small = renderer->stats();
    world.Clear();
    buildMatch(GetParam().large);
    frame();
    const engine::RenderStats large = renderer->stats();

    EXPECT_EQ(small.drawCalls, large.drawCalls);
    EXPECT_EQ(small.batches, large.batches);
    // Six posed parts per figure, plus the ground.
    EXPECT_EQ(large.instances, 2 * GetParam().large * 6 + 1);
    // Ground, and per crowd the figure's box parts and its head: 1 + 2 * 2 batches; plus the sky
    // and the labels' outlines and fills.
    EXPECT_EQ(large.batches, 5);
    EXPECT_EQ(large.drawCalls, 8);
}

INSTANTIATE_TEST_SUITE_P(Crowds, FlatDrawCalls, ::testing::Values(CrowdSize{50, 500}, CrowdSize{1, 2000}));

TEST_F(DrawListTest, BatchesHoldEachMaterialsInstancesInEnableOrder) {
    addCamera();
    auto red = material({1, 0, 0, 1}), blue = material({0, 0, 1, 1});
    engine::MeshRenderer* a = addRenderer(MeshKind::Box, red);
    addRenderer(MeshKind::Box, blue);
    engine::MeshRenderer* c = addRenderer(MeshKind::Box, red);
    addRenderer(MeshKind::Sphere, red);
    a->transform().setPosition({1, 0, 0});
    c->transform().setPosition({3, 0, 0});

    const engine::DrawList& list = frame();
    ASSERT_EQ(list.batches.size(), 3u);
    // Boxes before spheres; within a mesh, materials in creation order.
    EXPECT_EQ(list.batches[0].mesh, engine::MeshId::Box);
    EXPECT_EQ(list.batches[0].material, red.get());
    ASSERT_EQ(list.batches[0].count, 2u);
    EXPECT_FLOAT_EQ(list.instances[list.batches[0].first].model[3].x, 1.f);
    EXPECT_FLOAT_EQ(list.instances[list.batches[0].first + 1].model[3].x, 3.f);
    EXPECT_EQ(list.batches[1].material, blue.get());
    EXPECT_EQ(list.batches[2].mesh, engine::MeshId::Sphere);
}

TEST_F(DrawListTest, OnlyEnabledRenderersOnActiveObjectsAreDrawn) {
    addCamera();
    auto m = material(Color::White());
    engine::MeshRenderer* disabled = addRenderer(MeshKind::Box, m);
    engine::MeshRenderer* hidden = addRenderer(MeshKind::Box, m);
    engine::MeshRenderer* destroyed = addRenderer(MeshKind::Box, m);
    addRenderer(MeshKind::Box, m);
    disabled->setEnabled(false);
    hidden->gameObject().SetActive(false);
    world.Destroy(&destroyed->gameObject());
    EXPECT_EQ(frame().instances.size(), 1u);

    hidden->gameObject().SetActive(true);
    EXPECT_EQ(frame().instances.size(), 2u);
}

TEST_F(DrawListTest, ColourOverrideChangesOneRendererAndNotTheSharedMaterial) {
    addCamera();
    auto shared = material({1, 0, 0, 1});
    engine::MeshRenderer* plain = addRenderer(MeshKind::Box, shared);
    engine::MeshRenderer* tinted = addRenderer(MeshKind::Box, shared);
    engine::MaterialPropertyBlock block;
    block.SetColor("_Color", {0, 1, 0, 1});
    tinted->SetPropertyBlock(block);

    const engine::DrawList& list = frame();
    ASSERT_EQ(list.batches.size(), 1u) << "an override must not split the batch";
    EXPECT_EQ(list.instances[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(list.instances[1].color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(shared->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(plain->drawnColor(), (Color{1, 0, 0, 1}));

    // A new block replaces the old one: without "_Color" the material's colour shows again.
    engine::MaterialPropertyBlock emissionOnly;
    emissionOnly.SetColor("_EmissionColor", {1, 1, 1, 1});
    tinted->SetPropertyBlock(emissionOnly);
    EXPECT_EQ(frame().instances[1].color, glm::vec4(1, 0, 0, 1));

    // Setting one colour keeps the block's other entries.
    tinted->SetColor("_Color", {0, 0, 1, 1});
    EXPECT_EQ(frame().instances[1].color, glm::vec4(0, 0, 1, 1));
    engine::MaterialPropertyBlock now;
    tinted->GetPropertyBlock(now);
    EXPECT_TRUE(now.HasColor("_EmissionColor"));
}

TEST_F(DrawListTest, TheLastMaterialSlotIsTheOneDrawn) {
    addCamera();
    auto frame0 = material({0.5f, 0.5f, 0.5f, 1}), positive = material({0, 1, 0, 1}),
         negative = material({1, 0, 0, 1});
    engine::MeshRenderer* aim = addRenderer(MeshKind::Cylinder, nullptr);
    aim->setSharedMaterials({frame0, positive});
    EXPECT_EQ(frame().batches.at(0).material, positive.get());
    EXPECT_EQ(renderer->drawList().instances.at(0).color, glm::vec4(0, 1, 0, 1));

    // Swapping slot 1 the way the game does: copy the array, replace, set it back.
    auto slots = aim->sharedMaterials();
    slots[1] = negative;
    aim->setSharedMaterials(slots);
    EXPECT_EQ(frame().batches.at(0).material, negative.get());
}

TEST_F(DrawListTest, EmptyMaterialSlotDrawsTheDefaultAndWarnsOnceNamingTheObject) {
    addCamera();
    engine::GameObject* gate = world.CreateGameObject("Gate");
    engine::MeshRenderer* r = addRenderer(MeshKind::Box, material(Color::White()), &gate->transform(), "Aim");
    r->setSharedMaterials({r->sharedMaterial(), nullptr});
    frame();
    frame();
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(
        log.contains("MeshRenderer on 'Gate/Aim': sharedMaterials[1] is empty", engine::LogLevel::Warning));
    ASSERT_EQ(renderer->drawList().batches.size(), 1u);
    EXPECT_EQ(renderer->drawList().batches[0].material->name(), "Default");
}

TEST_F(DrawListTest, WithoutACameraNothingIsDrawn) {
    addRenderer(MeshKind::Box, material(Color::White()));
    frame();
    EXPECT_EQ(renderer->stats().drawCalls, 0);
    EXPECT_EQ(renderer->stats().instances, 0);
}

TEST_F(DrawListTest, RendererIsPlacedByItsWorldTransform) {
    addCamera();
    engine::GameObject* parent = world.CreateGameObject("Parent");
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setLocalScale({2, 2, 2});
    engine::MeshRenderer* r = addRenderer(MeshKind::Box, material(Color::White()), &parent->transform());
    r->transform().setLocalPosition({1, 0, 0});
    const glm::mat4& model = frame().instances.at(0).model;
    EXPECT_FLOAT_EQ(model[3].x, 12.f);
    EXPECT_FLOAT_EQ(model[0].x, 2.f);
}

// Figures of two leaders enabled in turn, with a plain box between them: each figure's parts
// follow its own world matrix, frame after frame, as its leader moves.
TEST_F(DrawListTest, FiguresOfAlternatingParentsFollowTheirOwnTransforms) {
    addCamera();
    engine::GameObject* lane = world.CreateGameObject("Lane");
    lane->transform().setPosition({0, 1, 5});
    lane->transform().setEulerAngles({0, 30, 0});
    lane->transform().setLocalScale({1.5f, 1.5f, 1.5f});
    engine::GameObject* a = world.CreateGameObject("LeaderA");
    engine::GameObject* b = world.CreateGameObject("LeaderB", &lane->transform());
    a->transform().setPosition({-2, 0, 0});
    b->transform().setLocalPosition({2, 0, 0});
    const auto crowd = material({0, 0, 1, 1}, "Crowd");
    std::vector<engine::MeshRenderer*> figures;
    for (engine::GameObject* leader : {a, a, b, b, a}) {
        engine::MeshRenderer* r = addRenderer(MeshKind::Figure, crowd, &leader->transform(), "Member");
        r->transform().setLocalPosition({0.3f * static_cast<float>(figures.size()), 0, 0.5f});
        r->transform().setLocalEulerAngles({0, 15.f * static_cast<float>(figures.size()), 0});
        r->setFigureMotion(engine::FigureMotion::Idle, 0.f);
        figures.push_back(r);
        if (figures.size() == 2) addRenderer(MeshKind::Sphere, material(Color::White(), "Other"));
    }
    engine::FigurePose pose;
    engine::PoseFigure(engine::FigureMotion::Idle, 0.f, pose);

    for (const glm::vec3 leaderAt : {glm::vec3{-2, 0, 0}, glm::vec3{-3, 0, 4}}) {
        a->transform().setPosition(leaderAt);
        const engine::DrawList& list = frame();
        const auto boxes =
            std::find_if(list.batches.begin(), list.batches.end(), [&](const engine::Batch& batch) {
                return batch.mesh == engine::MeshId::Box && batch.material == crowd.get();
            });
        ASSERT_NE(boxes, list.batches.end());
        ASSERT_EQ(boxes->count, figures.size() * (engine::kFigurePartCount - 1));
        for (size_t i = 0; i < figures.size(); ++i) {
            // Each figure's five boxes in enable order, the torso first.
            const glm::mat4& torso =
                list.instances.at(boxes->first + i * (engine::kFigurePartCount - 1)).model;
            const glm::mat4 expected =
                figures[i]->transform().localToWorldMatrix() * pose[engine::FigurePart::Torso];
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r)
                    EXPECT_NEAR(torso[c][r], expected[c][r], 1e-5f) << "figure " << i << " column " << c;
        }
    }
}

TEST_F(DrawListTest, SkyAndFogComeFromTheRenderSettings) {
    engine::Camera* camera = addCamera();
    engine::RenderSettings& settings = engine::RenderSettings::active();
    settings.ambientSkyColor = {0, 0, 1, 1};
    settings.ambientEquatorColor = {0, 1, 0, 1};
    settings.ambientGroundColor = {1, 0, 0, 1};

    // No sky material: a blue day sky, whatever the ambient light; the ambient colours light.
    const engine::DrawList& list = frame();
    EXPECT_TRUE(list.drawSky);
    EXPECT_GT(list.skyTop.b, list.skyTop.r);
    EXPECT_GT(list.skyHorizon.g, 0.5f);
    EXPECT_EQ(list.ambientSky, glm::vec3(0, 0, 1));
    EXPECT_EQ(list.ambientGround, glm::vec3(1, 0, 0));
    EXPECT_EQ(list.fog, engine::FogShading::Off);
    const glm::vec3 defaultHorizon = list.skyHorizon;

    // A sky material overrides the colours it names and keeps the rest.
    auto sky = material(Color::White());
    sky->shader = engine::ShaderKind::SkyGradient;
    sky->SetColor("_SkyColor", {1, 1, 1, 1});
    settings.skybox = sky;
    settings.fog = true;
    settings.fogMode = engine::FogMode::Linear;
    settings.fogStartDistance = 25.f;
    settings.fogEndDistance = 127.f;
    frame();
    EXPECT_EQ(list.skyTop, glm::vec3(1, 1, 1));
    EXPECT_EQ(list.skyHorizon, defaultHorizon);
    EXPECT_EQ(list.fog, engine::FogShading::Linear);
    EXPECT_FLOAT_EQ(list.fogStart, 25.f);
    EXPECT_FLOAT_EQ(list.fogEnd, 127.f);

    // A solid-colour camera draws no sky and clears to its colour.
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
    frame();
    EXPECT_FALSE(list.drawSky);
    EXPECT_EQ(list.drawCallCount(), 0);
    EXPECT_FLOAT_EQ(list.clearColor.b, 0.4f);
}

}  // namespace
