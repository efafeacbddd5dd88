// The shipped levels as laid out: an obstacle stands in one crowd's lane, so none of its trigger
// volumes may cross the middle of the track (x = 0, between the lanes) at the height where members
// run, in any pose it takes while it swings; otherwise it would kill members of the other crowd.
// In its harmless pose it keeps out of the way of both crowds altogether.
#include <algorithm>
#include <string>
#include <vector>

#include "e2e/engine_run.h"
#include "flow/level_settings.h"
#include "match/gate.h"
#include "match/obstacle.h"
#include "persistence/save_keys.h"
#include "persistence/save_load.h"
#include "platform/physics/collider.h"
#include "presentation/fog_settings.h"
#include "throwing/ball.h"

namespace {

const std::filesystem::path kAssets = std::filesystem::path(LANECLASH_SOURCE_DIR) / "assets";

constexpr float kMemberHeight = 1.0f;  // members' trigger spheres reach 0.7 above the ground
constexpr float kMemberTop = 0.7f;     // their sphere's centre 0.45 up, radius 0.25
// How far from its lane's centre a member can run: the formation's width limit 1.7, the
// out-back overshoot of a member bursting out to it, and the sphere's radius.
constexpr float kCrowdReach = 2.15f;
constexpr float kLaneCentre = 2.2f;

struct Bounds {
    glm::vec3 min{1e9f};
    glm::vec3 max{-1e9f};
    void add(glm::vec3 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
};

Bounds WorldBounds(const engine::Collider& collider) {
    const engine::Transform& t = collider.transform();
    Bounds b;
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
        const glm::mat4 m = t.localToWorldMatrix();
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 sign((corner & 1) ? 1.f : -1.f, (corner & 2) ? 1.f : -1.f,
                                 (corner & 4) ? 1.f : -1.f);
            b.add(glm::vec3(m * glm::vec4(box->center + 0.5f * box->size * sign, 1.f)));
        }
    } else if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider)) {
        const glm::vec3 s = glm::abs(t.lossyScale());
        const float r = sphere->radius * std::max({s.x, s.y, s.z});
        const glm::vec3 c = t.TransformPoint(sphere->center);
        b.add(c - glm::vec3(r));
        b.add(c + glm::vec3(r));
    }
    return b;
}

class LevelLayoutTest : public e2e::EngineRun {
protected:
    LevelLayoutTest() : EngineRun(kAssets) {}

    // Plays the scene's setup with level number `n` saved, as the next run of the game would.
    void LoadLevel(int n) {
        SaveLoad::Save<int>(SaveKeys::_level.Key, n);
        SaveLoad::SaveProgress();
        restart();
        Load();
    }
};

TEST_F(LevelLayoutTest, ObstaclesStayInTheirOwnLaneAtMemberHeight) {
    LoadLevel(1);
    ASSERT_FALSE(HasFatalFailure());
    const int levels = Find("Levels")->transform().childCount();
    ASSERT_GE(levels, 2);
    for (int n = 1; n <= levels; ++n) {
        if (n > 1) LoadLevel(n);
        ASSERT_FALSE(HasFatalFailure());
        const engine::GameObject* shown = &Find("Levels")->transform().GetChild(n - 1)->gameObject();
        ASSERT_TRUE(shown->activeInHierarchy()) << "level " << n;

        std::vector<Obstacle*> obstacles;
        shown->GetComponentsInChildren<Obstacle>(obstacles, true);
        // Four seconds cover more than a full swing of every hammer, both ways.
        for (int frame = 0; frame < 200; ++frame) {
            for (const Obstacle* obstacle : obstacles) {
                std::vector<engine::Collider*> volumes;
                obstacle->gameObject().GetComponentsInChildren<engine::Collider>(volumes, true);
                for (const engine::Collider* volume : volumes) {
                    const Bounds b = WorldBounds(*volume);
                    if (b.min.y >= kMemberHeight) continue;
                    const float reach = obstacle->IsPlayerObstacle ? b.max.x : -b.min.x;
                    ASSERT_LT(reach, 0.f) << shown->name() << "/" << obstacle->gameObject().name() << "/"
                                          << volume->gameObject().name() << " at frame " << frame
                                          << ", x from " << b.min.x << " to " << b.max.x;
                }
            }
            step();
        }
    }
}

// Harmless, an obstacle keeps every trigger volume out of the crowds' way once its pivot has
// settled: above the members' reach, or beyond where either crowd can run. Harmful obstacles
// are made harmless the way the game does it, by a ball.
TEST_F(LevelLayoutTest, HarmlessObstaclesKeepTheirTriggerVolumesOutOfTheCrowdsReach) {
    LoadLevel(1);
    ASSERT_FALSE(HasFatalFailure());
    const int levels = Find("Levels")->transform().childCount();
    for (int n = 1; n <= levels; ++n) {
        if (n > 1) LoadLevel(n);
        ASSERT_FALSE(HasFatalFailure());
        const engine::GameObject* shown = &Find("Levels")->transform().GetChild(n - 1)->gameObject();
        std::vector<Obstacle*> obstacles;
        shown->GetComponentsInChildren<Obstacle>(obstacles, true);
        for (Obstacle* obstacle : obstacles) {
            if (obstacle->IsPositive) continue;
            engine::GameObject* ball = world.CreateGameObject("Ball");
            ball->AddComponent<Ball>();
            obstacle->OnTriggerEnter(*ball->AddComponent<engine::SphereCollider>());
            world.Destroy(ball);
        }
        step(150);  // 3 s: every turn to the harmless pose is over

        for (const Obstacle* obstacle : obstacles) {
            ASSERT_TRUE(obstacle->IsPositive);
            std::vector<engine::Collider*> volumes;
            obstacle->gameObject().GetComponentsInChildren<engine::Collider>(volumes, true);
            for (const engine::Collider* volume : volumes) {
                const Bounds b = WorldBounds(*volume);
                const bool inReach = b.min.y < kMemberTop && b.max.x > -kLaneCentre - kCrowdReach &&
                                     b.min.x < kLaneCentre + kCrowdReach;
                EXPECT_FALSE(inReach) << shown->name() << "/" << obstacle->gameObject().name() << "/"
                                      << volume->gameObject().name() << ": x from " << b.min.x << " to "
                                      << b.max.x << ", y from " << b.min.y;
            }
        }
    }
}

// Each level object sets the opponent's aim detector and the environment it is played in when
// the level manager shows it; along the levels both environment variants appear. No shipped
// gate is a multiply gate: its "X" sign changes no count, so a level must not show one.
TEST_F(LevelLayoutTest, EachLevelSetsTheOpponentsDetectorAndItsEnvironmentAndShowsNoMultiplySign) {
    LoadLevel(1);
    ASSERT_FALSE(HasFatalFailure());
    const int levels = Find("Levels")->transform().childCount();
    int firstEnvironment = 0;
    for (int n = 1; n <= levels; ++n) {
        if (n > 1) LoadLevel(n);
        ASSERT_FALSE(HasFatalFailure());
        const engine::GameObject& shown = Find("Levels")->transform().GetChild(n - 1)->gameObject();
        const LevelSettings* settings = shown.GetComponent<LevelSettings>();
        ASSERT_NE(settings, nullptr) << shown.name();

        const AimTriggered* detector = opponent->aimtriggered.get();
        ASSERT_NE(detector, nullptr);
        EXPECT_EQ(detector->MaxFar, settings->DetectorReach) << shown.name();
        EXPECT_EQ(detector->_hitPriority, settings->HitPriority) << shown.name();
        EXPECT_EQ(detector->_madnessPriority, settings->MadnessPriority) << shown.name();
        const float sweep = detector->transform().localPosition().z;  // under way since the start
        EXPECT_GE(sweep, settings->DetectorStart) << shown.name();
        EXPECT_LE(sweep, settings->DetectorStart + settings->DetectorReach) << shown.name();

        const FogSettings* environment = Find("Environment")->GetComponent<FogSettings>();
        ASSERT_NE(environment, nullptr);
        EXPECT_EQ(environment->IsShowFirstEnvironment, settings->IsShowFirstEnvironment) << shown.name();
        EXPECT_EQ(environment->EnvironmentFirst->activeSelf(), settings->IsShowFirstEnvironment)
            << shown.name();
        EXPECT_EQ(environment->EnvironmentSecond->activeSelf(), !settings->IsShowFirstEnvironment)
            << shown.name();
        firstEnvironment += settings->IsShowFirstEnvironment ? 1 : 0;

        std::vector<Gate*> gates;
        shown.GetComponentsInChildren<Gate>(gates, true);
        for (const Gate* gate : gates)
            EXPECT_NE(gate->type, Gate::Type::Multiply) << shown.name() << "/" << gate->gameObject().name();
    }
    EXPECT_GT(firstEnvironment, 0);
    EXPECT_LT(firstEnvironment, levels);
}

}  // namespace
