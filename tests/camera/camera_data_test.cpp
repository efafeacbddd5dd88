// The camera rig and the shipped behaviour assets as data: a fixture scene names the rig's rows
// by asset path and player state, and the rig runs them after loading.
#include <filesystem>
#include <memory>

#include "camera/follow_camera_pro_axis.h"
#include "camera/follow_rotator_camera.h"
#include "camera/player_movement.h"
#include "camera/simple_follow.h"
#include "camera/smooth_camera.h"
#include "game_types.h"
#include "platform/app/register_engine_types.h"
#include "platform/data/data_layer.h"
#include "platform/data/scene_director.h"
#include "platform/render/camera.h"
#include "support/world_fixture.h"

namespace {

class CameraDataTest : public testing_support::WorldTest {
protected:
    CameraDataTest() {
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        data = engine::InstallDataLayer(world, std::filesystem::path(LANECLASH_SOURCE_DIR) / "assets");
    }
    ~CameraDataTest() override { data.reset(); }

    std::unique_ptr<engine::DataLayer> data;
};

TEST_F(CameraDataTest, ShippedBehavioursLoadAsTheirTypes) {
    engine::AssetDatabase& assets = data->assets();
    const auto follow = assets.Load<SimpleFollow>("Camera/SimpleFollow");
    const auto finish = assets.Load<FollowCameraProAxis>("Camera/FollowProAxis");
    ASSERT_NE(follow, nullptr);
    ASSERT_NE(finish, nullptr);
    EXPECT_NE(assets.Load<FollowRotatorCamera>("Camera/FollowRotator"), nullptr);
    EXPECT_EQ(follow->PosOffset(), glm::vec3(2.2f, 9.f, -10.f));
    EXPECT_EQ(static_cast<int>(finish->_axis), 5) << "X and Z";
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

TEST_F(CameraDataTest, AuthoredRigFollowsTheTaggedLeaderAndSwitchesByPlayerState) {
    const auto loaded = data->scenes().loadFile(
        std::filesystem::path(LANECLASH_TEST_DIR) / "fixtures" / "CameraRig.scene.json",
        engine::LoadSceneMode::Single);
    ASSERT_TRUE(loaded.ok()) << loaded.errors.text();
    auto* smooth = world.FindObjectOfType<SmoothCamera>();
    auto* movement = world.FindObjectOfType<PlayerMovement>();
    ASSERT_NE(smooth, nullptr);
    ASSERT_NE(movement, nullptr);

    step(1, 0.02f);
    EXPECT_EQ(smooth->cameraState, data->assets().Load<SimpleFollow>("Camera/SimpleFollow"));
    EXPECT_NEAR(smooth->transform().position().x, -2.2f * 0.08f, 1e-5f);  // followSpeed 4 x 0.02
    EXPECT_NEAR(smooth->pivot->localPosition().y, 9.f * 0.08f, 1e-5f);

    movement->PlayerState(PlayerState::FinalMomentum);
    EXPECT_EQ(smooth->cameraState, data->assets().Load<FollowCameraProAxis>("Camera/FollowProAxis"));
    const float heightBefore = smooth->transform().position().y;
    step(1, 0.02f);
    EXPECT_FLOAT_EQ(smooth->transform().position().y, heightBefore) << "Y is not among its axes";
    EXPECT_FLOAT_EQ(world.FindObjectOfType<engine::Camera>()->fieldOfView, 60.04f);  // toward 62 at 1 x 0.02
}

}  // namespace
