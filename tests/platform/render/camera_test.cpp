// Which camera is the main one, and what it sees.
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "render_fixture.h"

namespace {

using render_test::RenderTest;

using CameraTest = RenderTest;

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraElseTheFirstEnabledOne) {
    EXPECT_EQ(engine::Camera::main(), nullptr);

    engine::Camera* side = addCamera("Side", "Untagged");
    EXPECT_EQ(engine::Camera::main(), side) << "no tagged camera: the first enabled one";

    engine::Camera* tagged = addCamera("Tagged", "MainCamera");
    engine::Camera* secondTagged = addCamera("Second", "MainCamera");
    EXPECT_EQ(engine::Camera::main(), tagged);

    tagged->setEnabled(false);
    EXPECT_EQ(engine::Camera::main(), secondTagged);
    secondTagged->gameObject().SetActive(false);
    EXPECT_EQ(engine::Camera::main(), side);

    world.Destroy(&side->gameObject());
    step();
    EXPECT_EQ(engine::Camera::main(), nullptr);
}

TEST_F(CameraTest, LooksAlongItsForwardWithYUp) {
    engine::Camera* camera = addCamera("Main", "MainCamera");
    camera->transform().setPosition({0, 0, 0});
    camera->fieldOfView = 90.f;
    const glm::mat4 viewProjection = camera->projectionMatrix(1.f) * camera->viewMatrix();
    auto clip = [&](glm::vec3 p) {
        const glm::vec4 c = viewProjection * glm::vec4(p, 1);
        return glm::vec3(c) / c.w;
    };
    // Ahead on +Z lands in the middle; right (+X) and up (+Y) land right and up on screen.
    EXPECT_NEAR(clip({0, 0, 10}).x, 0.f, 1e-5f);
    EXPECT_GT(clip({0, 0, 10}).z, -1.f);
    EXPECT_LT(clip({0, 0, 10}).z, 1.f);
    EXPECT_NEAR(clip({10, 0, 10}).x, 1.f, 1e-5f) << "90 degrees: the edge of the view at 45 degrees";
    EXPECT_NEAR(clip({0, 10, 10}).y, 1.f, 1e-5f);
    // Behind the camera is clipped.
    const glm::vec4 behind = viewProjection * glm::vec4(0, 0, -10, 1);
    EXPECT_LT(behind.w, 0.f);
}

}  // namespace
