// The level camera follow: the snap at start, the per-frame fraction, and the hold at the finish.
#include "camera/camera_follow.h"

#include "match/level_controller.h"
#include "support/world_fixture.h"

namespace {

using Vornex::LevelManager::CameraFollow;

class CameraFollowTest : public testing_support::WorldTest {
protected:
    // Sets every field between BeginBuild and EndBuild, so the camera already has its target,
    // speed and offset when it starts. The step that follows performs the snap to target plus
    // offset: (1, 0, 10) + (0, 8, -10) = (1, 8, 0).
    CameraFollow& Follow(float speed) {
        world.BeginBuild();
        level = world.CreateGameObject("LevelController")->AddComponent<LevelController>();
        target = &world.CreateGameObject("Leader")->transform();
        target->setPosition({1.f, 0.f, 10.f});
        auto* follow = world.CreateGameObject("Camera")->AddComponent<CameraFollow>();
        follow->Target = target;
        follow->CameraSpeed = speed;
        follow->Offset = {0.f, 8.f, -10.f};
        world.EndBuild();
        step();
        return *follow;
    }
    glm::vec3 At(const CameraFollow& follow) const { return follow.transform().position(); }

    LevelController* level = nullptr;
    engine::Transform* target = nullptr;
};

TEST_F(CameraFollowTest, SnapsToTheOffsetThenCoversItsFractionEachFrame) {
    struct Case {
        float speed;
        float zAfterOneFrame;  // the target moved 10 along z after the snap at z 0
    };
    // After the target moves to z 20 the goal is z 20 - 10 = 10. Speed 0.1 covers a tenth of that
    // way and ends at 1, while speed 3 must stop at 10 instead of overshooting to 30.
    for (const Case c : {Case{0.f, 0.f}, Case{0.1f, 1.f}, Case{1.f, 10.f}, Case{3.f, 10.f}}) {
        SCOPED_TRACE(c.speed);
        world.Clear();
        CameraFollow& follow = Follow(c.speed);
        EXPECT_EQ(At(follow), glm::vec3(1.f, 8.f, 0.f)) << "snapped at start";
        target->setPosition({1.f, 0.f, 20.f});
        step();
        EXPECT_FLOAT_EQ(At(follow).z, c.zAfterOneFrame);
        EXPECT_FLOAT_EQ(At(follow).y, 8.f);
    }
}

TEST_F(CameraFollowTest, HoldsStillOnceTheFinishLineIsCrossed) {
    CameraFollow& follow = Follow(1.f);
    // With speed 1 a single frame would carry the camera to z 20, so three frames without movement
    // show a hold and not a slow follow.
    level->IsReachedToEnd = true;
    target->setPosition({1.f, 0.f, 30.f});
    step(3);
    EXPECT_EQ(At(follow), glm::vec3(1.f, 8.f, 0.f));
}

}  // namespace
