// The field-of-view blend every behaviour ends its tick with: goal and rate by changeFOV, the
// engine's own step (not the tick's argument), a smooth turn back on a behaviour switch, and the
// camera found again after the old one is destroyed.
#include "camera/player_movement.h"
#include "camera_fixture.h"

namespace {

using camera_test::CameraTest;

// Only blends the field of view (goals: deafultFOV 60, targetFOV 90).
class FovProbe : public BaseCameraState {
public:
    FovProbe(bool change, float rateToTarget, float rateToDefault) {
        changeFOV = change;
        fOVChangeSpeed = rateToTarget;
        defaultFOVChangeSpeed = rateToDefault;
    }
    void UpdateCamera(engine::Transform*, engine::Transform& camera, engine::Transform*, float) override {
        UpdateFOV(camera);
    }
    // The tick's time step is absurd on purpose: the blend must use the engine's.
    void Tick(engine::Transform& camera) { UpdateCamera(nullptr, camera, nullptr, 100.f); }
    float CurrentFOV() const { return currentFOV; }
};

class CameraFovTest : public CameraTest {
protected:
    CameraFovTest() { BuildRig({}); }
};

TEST_F(CameraFovTest, BlendsTowardTheChosenGoalByRateTimesTheEngineStep) {
    struct Case {
        const char* what;
        float start;
        bool change;
        float rate;
        float dt;
        float expected;
    };
    const Case cases[] = {
        {"toward targetFOV", 60, true, 0.25f, 0.02f, 60.15f},  // 60 + 30 x 0.005
        {"toward deafultFOV", 90, false, 1.f, 0.02f, 89.4f},   // 90 - 30 x 0.02
        {"lands on targetFOV", 60, true, 5.f, 0.25f, 90.f},    // 5 x 0.25 >= 1
        {"lands on deafultFOV", 90, false, 5.f, 0.25f, 60.f},
        {"a zero step does not move", 70, true, 5.f, 0.f, 70.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto probe = engine::CreateAsset<FovProbe>(c.change, c.rate, c.rate);
        camera->fieldOfView = c.start;
        InFrame(c.dt, [&] { probe->Tick(*rig); });
        EXPECT_FLOAT_EQ(camera->fieldOfView, c.expected);
        EXPECT_FLOAT_EQ(probe->CurrentFOV(), c.expected);
    }
}

TEST_F(CameraFovTest, SwitchingToABehaviourWithoutChangeFovTurnsBackWithoutAJump) {
    world.Clear();
    auto widen = engine::CreateAsset<FovProbe>(true, 5.f, 1.f);
    auto settle = engine::CreateAsset<FovProbe>(false, 5.f, 1.f);
    BuildRig({{widen, PlayerState::Running}, {settle, PlayerState::Fail}});
    auto* movement = world.CreateGameObject("Movement")->AddComponent<PlayerMovement>();
    step(1, 0.02f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 63.f);  // 60 + 30 x 0.1
    movement->PlayerState(PlayerState::Fail);
    step(1, 0.02f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 62.94f);  // 63 - 3 x 0.02
}

TEST_F(CameraFovTest, FindsTheNewActiveCameraOnceTheCachedOneIsDestroyed) {
    auto probe = engine::CreateAsset<FovProbe>(true, 0.25f, 1.f);
    InFrame(0.02f, [&] { probe->Tick(*rig); });
    ASSERT_FLOAT_EQ(camera->fieldOfView, 60.15f);

    world.Destroy(&camera->gameObject());
    step();
    InFrame(0.02f, [&] { probe->Tick(*rig); });  // no camera: nothing to blend, nothing breaks
    EXPECT_FLOAT_EQ(probe->CurrentFOV(), 60.15f);

    engine::GameObject* inactive = world.CreateGameObject("Inactive Camera", rig);
    inactive->SetActive(false);
    inactive->AddComponent<engine::Camera>()->fieldOfView = 70.f;
    auto* reloaded = world.CreateGameObject("Main Camera", rig)->AddComponent<engine::Camera>();
    InFrame(0.02f, [&] { probe->Tick(*rig); });
    EXPECT_FLOAT_EQ(reloaded->fieldOfView, 60.15f) << "the active camera, not the inactive one before it";
}

}  // namespace
