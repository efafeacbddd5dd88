// The tutorial pause and resume, and the winners' dance.
#include <string>

#include "match_fixture.h"
#include "platform/core/math.h"
#include "platform/render/camera.h"

namespace match_test {
namespace {

class LevelControllerTest : public MatchTest {
protected:
    LevelControllerTest() {
        for (int n = 0; n < 2; ++n) {
            AddMember(*player, {}, false);
            AddMember(*opponent, {}, false);
        }
    }
    static bool AllPlay(const PlayerController& leader, const std::string& animation) {
        for (const auto& member : leader.AllCollegues)
            if (member->GetComponent<Collegue>()->AnimationName != animation) return false;
        return true;
    }
};

TEST_F(LevelControllerTest, TutorialPausesStopBothCrowdsUntilResumed) {
    level->IsGamePlaying = true;
    for (const char* pause : {"DemoNegativeObstacle", "DemoNegativeGate", "StopPlayerDemo"}) {
        SCOPED_TRACE(pause);
        step();
        ASSERT_TRUE(engine::CallMethod(*level, pause, {}));
        EXPECT_TRUE(level->IsGamePauseInDemo);
        EXPECT_TRUE(AllPlay(*player, "Idle"));
        EXPECT_TRUE(AllPlay(*opponent, "Idle"));
        const float playerZ = player->transform().position().z;
        const float opponentZ = opponent->transform().position().z;
        step(5);
        EXPECT_EQ(player->transform().position().z, playerZ);
        EXPECT_EQ(opponent->transform().position().z, opponentZ);

        ASSERT_TRUE(engine::CallMethod(*level, "MovePlayerDemo", {}));
        EXPECT_FALSE(level->IsGamePauseInDemo);
        EXPECT_TRUE(AllPlay(*player, "Run"));
        EXPECT_TRUE(AllPlay(*opponent, "Run"));
        step();
        EXPECT_GT(player->transform().position().z, playerZ) << "running again at the next frame";
        EXPECT_EQ(player->transform().position().z, opponent->transform().position().z) << "in lock-step";
    }
}

TEST_F(LevelControllerTest, DanceReadsTheCrowdAfterItsWaitAndFacesTheCamera) {
    engine::GameObject* camera = world.CreateGameObject("Main Camera");
    camera->setTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    camera->transform().setPosition({0.f, 4.f, -12.f});
    step();

    level->GameComplete();
    AddMember(*player, {1.f, 0.f, 0.f}, false);  // joins during the 0.01 s wait
    seconds(0.6f);

    EXPECT_TRUE(AllPlay(*player, "Dance"));
    EXPECT_FALSE(AllPlay(*opponent, "Dance"));
    for (const auto& member : player->AllCollegues) {
        const engine::Transform& t = member->transform();
        const glm::vec3 toCamera = glm::normalize(camera->transform().position() - t.position());
        EXPECT_NEAR(glm::dot(t.forward(), toCamera), 1.f, 1e-4f);
    }
}

}  // namespace
}  // namespace match_test
