// The eight camera behaviours, each run by the rig for one frame of 0.02 s from a rig at the
// origin with no rotation. Reference values are worked by hand: followSpeed 4 covers 0.08 of the
// way, lookSpeed 10 turns 0.2 of the way, angleLerpSpeed 10 blends 0.2 of the pitch.
#include "camera/follow_camera_pro_axis.h"
#include "camera_fixture.h"
#include "platform/core/math.h"

namespace {

using camera_test::CameraTest;
using camera_test::MakeBehaviour;
using camera_test::SetField;
using engine::math::Euler;

constexpr float kDt = 0.02f;

class CameraBehavioursTest : public CameraTest {
protected:
    // A behaviour of `typeName` with `posOffset` (0, 5, -10), run by a fresh rig.
    engine::AssetRef<BaseCameraState> Run(const char* typeName, glm::vec3 targetAt, glm::vec3 targetEuler,
                                          const std::function<void(BaseCameraState&)>& author = {},
                                          int frames = 1) {
        world.Clear();
        engine::AssetRef<BaseCameraState> behaviour = MakeBehaviour(typeName);
        if (behaviour == nullptr) return nullptr;
        behaviour->PosOffset({0, 5, -10});
        if (author) author(*behaviour);
        BuildRig({{behaviour, PlayerState::MainMenu}});
        target->setPosition(targetAt);
        target->setEulerAngles(targetEuler);
        step(frames, kDt);
        return behaviour;
    }
    void ExpectRig(glm::vec3 position, glm::vec3 euler) const {
        const glm::vec3 at = rig->position();
        EXPECT_NEAR(at.x, position.x, 1e-4f);
        EXPECT_NEAR(at.y, position.y, 1e-4f);
        EXPECT_NEAR(at.z, position.z, 1e-4f);
        EXPECT_LT(engine::math::Angle(rig->rotation(), Euler(euler)), 0.01f)
            << "euler " << rig->eulerAngles().x << ", " << rig->eulerAngles().y;
    }
    void ExpectPivot(glm::vec3 local) const {
        EXPECT_NEAR(glm::distance(pivot->localPosition(), local), 0.f, 1e-4f);
    }
};

TEST_F(CameraBehavioursTest, FollowCameraTurnsOnTheGroundPlaneTowardTheTarget) {
    Run("FollowCamera", {10, 0, 0}, {});
    ExpectPivot({0, 0.4f, -0.8f});
    ExpectRig({0.8f, 0, 0}, {0, 18, 0});

    Run("FollowCamera", {10, 3, 0}, {}, [](BaseCameraState& b) {
        b.LookOffset({10, 0, 0});
        SetField(b, "lookSpeed", 50.f);
    });
    ExpectRig({0.8f, 0.24f, 0}, {10, 90, 0});

    Run("FollowCamera", {0, 10, 0}, {});
    ExpectRig({0, 0.8f, 0}, {0, 0, 0});  // straight above: no flat direction, no turn
}

TEST_F(CameraBehavioursTest, FollowCameraProStopsOneUnitShortAndTakesTheTargetRotation) {
    Run("FollowCameraPro", {10, 0, 0}, {0, 30, 0}, [](BaseCameraState& b) { b.LookOffset({0, 60, 0}); });
    ExpectPivot({0, 0.4f, -0.8f});
    ExpectRig({0.72f, 0, 0}, {0, 18, 0});  // goal (9, 0, 0); turn toward yaw 90

    // Standing on the target: the direction is zero, the goal is the target itself.
    world.Clear();
    auto behaviour = MakeBehaviour("FollowCameraPro");
    BuildRig({{behaviour, PlayerState::MainMenu}});
    target->setPosition({10, 0, 0});
    rig->setPosition({10, 0, 0});
    step(1, kDt);
    ExpectRig({10, 0, 0}, {0, 0, 0});
}

TEST_F(CameraBehavioursTest, FollowCameraProAxisFollowsOnlyTheChosenAxes) {
    using AxisMask = FollowCameraProAxis::AxisMask;
    struct Case {
        AxisMask axes;
        glm::vec3 position;
    };
    for (const Case c : {Case{AxisMask{0}, {0, 0, 0}}, Case{AxisMask{5}, {0.8f, 0, 0.8f}},
                         Case{AxisMask{7}, {0.8f, 0.8f, 0.8f}}}) {
        SCOPED_TRACE(static_cast<int>(c.axes));
        Run("FollowCameraProAxis", {10, 10, 10}, {0, 45, 0}, [&](BaseCameraState& b) {
            b.LookOffset({0, 90, 0});
            SetField(b, "_axis", c.axes);
        });
        ExpectPivot({0, 0.4f, -0.8f});
        ExpectRig(c.position, {0, 18, 0});  // toward Euler(lookOffset), not the target's rotation
    }
}

TEST_F(CameraBehavioursTest, FollowCameraRotationTakesTheTargetRotationAndIgnoresLookOffset) {
    Run("FollowCameraRotation", {10, 0, 0}, {0, 90, 0}, [](BaseCameraState& b) {
        b.LookOffset({0, 45, 0});
        SetField(b, "followSpeed", 20.f);
    });
    ExpectPivot({0, 2, -4});
    ExpectRig({4, 0, 0}, {0, 18, 0});
}

TEST_F(CameraBehavioursTest, SimpleFollowFollowsAllAxesWithAFixedRotation) {
    Run("SimpleFollow", {10, 10, 10}, {0, 45, 0}, [](BaseCameraState& b) { b.LookOffset({0, 90, 0}); });
    ExpectPivot({0, 0.4f, -0.8f});
    ExpectRig({0.8f, 0.8f, 0.8f}, {0, 18, 0});

    // followSpeed x dt = 2: both land on their goals, not past them.
    Run("SimpleFollow", {10, 10, 10}, {}, [](BaseCameraState& b) { SetField(b, "followSpeed", 100.f); });
    EXPECT_EQ(pivot->localPosition(), glm::vec3(0, 5, -10));
    EXPECT_EQ(rig->position(), glm::vec3(10, 10, 10));
}

TEST_F(CameraBehavioursTest, RotatorsSpinTheYawAndBlendThePitchAlongTheShorterArc) {
    struct Case {
        const char* what;
        float rotateSpeed;
        glm::vec3 rotateOffset;
        int frames;
        glm::vec3 euler;
    };
    const Case cases[] = {
        {"pitch eases, yaw holds", 0, {30, 0, 0}, 1, {6, 0, 0}},
        {"rotateOffset.y is added every tick", 0, {0, 5, 0}, 2, {0, 10, 0}},
        {"rotateSpeed 50 turns 1 degree per tick", 50, {0, 0, 0}, 2, {0, 2, 0}},
        {"the roll is held at rotateOffset.z", 0, {0, 0, 15}, 1, {0, 0, 15}},
        // -2 reads back as 358, which is blended as -2 along the shorter arc: -2 + (-10 + 2) x 0.2.
        {"a negative pitch goal is reached from below zero", 0, {-10, 0, 0}, 2, {-3.6f, 0, 0}},
        {"so is one written in [0, 360)", 0, {350, 0, 0}, 2, {-3.6f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run(
            "RotatorCamera", {10, 0, 0}, {},
            [&](BaseCameraState& b) {
                SetField(b, "rotateSpeed", c.rotateSpeed);
                SetField(b, "rotateOffset", c.rotateOffset);
            },
            c.frames);
        ExpectPivot({0, 0, 0});  // neither the pivot nor the target is used
        ExpectRig({0, 0, 0}, c.euler);
    }

    Run("FollowRotatorCamera", {10, 0, 0}, {}, [](BaseCameraState& b) {
        SetField(b, "rotateSpeed", 0.f);
        SetField(b, "rotateOffset", glm::vec3(30, 0, 0));
    });
    ExpectPivot({0, 0.4f, -0.8f});
    ExpectRig({0.8f, 0, 0}, {6, 0, 0});
}

TEST_F(CameraBehavioursTest, SmoothCameraRotateTrailsTheTargetTheShortWayRound) {
    // The target's yaw 350 is 10 degrees the other way: the rig turns to -0.6 (3 x 0.02 of -10),
    // climbs 0.2 (2 x 0.02 of 5) and stands 10 behind the target along that yaw, looking at it.
    Run("SmoothCameraRotate", {0, 0, 0}, {0, 350, 0});
    const float s = std::sin(-0.6f * engine::math::kDeg2Rad), c = std::cos(-0.6f * engine::math::kDeg2Rad);
    const glm::vec3 at = rig->position();
    EXPECT_NEAR(at.x, -10 * s, 1e-4f);
    EXPECT_NEAR(at.y, 0.2f, 1e-5f);
    EXPECT_NEAR(at.z, -10 * c, 1e-4f);
    EXPECT_NEAR(camera_test::Yaw(*rig), 359.4f, 1e-3f);
    EXPECT_NEAR(glm::dot(rig->forward(), glm::normalize(-at)), 1.f, 1e-6f);
    ExpectPivot({0, 0, 0});

    // Without a target it does nothing at all.
    world.Clear();
    auto behaviour = MakeBehaviour("SmoothCameraRotate");
    SmoothCamera& smooth = BuildRig({{behaviour, PlayerState::MainMenu}});
    smooth.autoFindPlayer = false;
    rig->setPosition({1, 2, 3});
    step(1, kDt);
    ExpectRig({1, 2, 3}, {0, 0, 0});
}

TEST_F(CameraBehavioursTest, AllButSmoothCameraRotateBlendTheFieldOfView) {
    for (const char* type : {"FollowCamera", "FollowCameraPro", "FollowCameraProAxis", "FollowCameraRotation",
                             "FollowRotatorCamera", "RotatorCamera", "SimpleFollow", "SmoothCameraRotate"}) {
        SCOPED_TRACE(type);
        Run(type, {10, 0, 0}, {}, [](BaseCameraState& b) { SetField(b, "changeFOV", true); });
        const bool blends = std::string_view(type) != "SmoothCameraRotate";
        EXPECT_FLOAT_EQ(camera->fieldOfView, blends ? 60.15f : 60.f);  // 60 + 30 x 0.25 x 0.02
    }
}

}  // namespace
