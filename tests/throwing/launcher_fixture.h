#pragma once
// A match world with the player's throw launcher as the game scene holds it: the launcher on its
// own object, its target and hit marker, a pool of arc dots, the ball template with its companion,
// the opponent's aim detector, scripted input on a 1000 x 2000 screen and a fresh preference
// store, so the tuning values are their defaults. Throwing is open from the first frame.

#include "match/match_fixture.h"
#include "persistence/game_manager.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/physics.h"
#include "throwing/aim_triggered.h"
#include "throwing/ball.h"
#include "throwing/follow.h"
#include "throwing/temp_prefs.h"
#include "throwing/trajectory.h"
#include "throwing/trajectory_dot.h"
#include "throwing/trajectory_dot_pool.h"

namespace match_test {

class LauncherTest : public MatchTest {
protected:
    static constexpr float kWidth = 1000.f;
    static constexpr float kHeight = 2000.f;
    static constexpr int kNumPoints = 10;
    static constexpr glm::vec3 kLauncher{0.f, 1.f, 0.f};

    explicit LauncherTest(int poolSize = kNumPoints) {
        world.addSystem(&input);
        input.addSource(&script);
        input.setScreenSize(static_cast<int>(kWidth), static_cast<int>(kHeight));

        world.BeginBuild();
        engine::GameObject* dotTemplate = world.CreateGameObject("Dot", &templates->transform());
        Points* dot = dotTemplate->AddComponent<Points>();
        engine::GameObject* poolObject = world.CreateGameObject("DotPool");
        pool = poolObject->AddComponent<PointsPool>();
        SetAuthored(*pool, "template", engine::Ref<Points>(dot));
        SetAuthored(*pool, "size", poolSize);
        SetAuthored(*pool, "initOnAwake", true);

        engine::GameObject* ballTemplate = world.CreateGameObject("PlayerBall", &templates->transform());
        ballTemplate->AddComponent<Ball>();
        ballTemplate->AddComponent<engine::Rigidbody>()->useGravity = false;
        ballTemplate->AddComponent<engine::SphereCollider>()->isTrigger = true;
        engine::GameObject* rider = world.CreateGameObject("Companion", &ballTemplate->transform());
        rider->AddComponent<follow>();
        rider->AddComponent<engine::Rigidbody>()->isKinematic = true;
        rider->AddComponent<engine::SphereCollider>()->isTrigger = true;

        engine::GameObject* launcherObject = world.CreateGameObject("Launcher");
        launcherObject->transform().setPosition(kLauncher);
        launcher = launcherObject->AddComponent<Trajectory>();
        target = &world.CreateGameObject("Target")->transform();
        target->setPosition(kLauncher + glm::vec3(0.f, 0.f, 5.f));
        hitMarker = &world.CreateGameObject("TargetOnHit")->transform();
        launcher->PlayerController = &player->transform();
        launcher->target = target;
        launcher->targetOnHit = hitMarker;
        launcher->rayMask = engine::Physics::kAllLayers;
        launcher->projectilePrefab = ballTemplate;
        launcher->pointsPool = pool;
        launcher->numPoints = kNumPoints;

        detector = world.CreateGameObject("AimDetector")->AddComponent<AimTriggered>();
        opponent->aimtriggered = detector;
        world.EndBuild();

        // Level setup, then the tap to play.
        launcher->UpdateProjectileValues();
        player->SetSpeed(0.f);
        opponent->SetSpeed(0.f);
        launcher->InstantiatBall();
        level->IsGamePlaying = true;
        GameManager::Instance().isPlaying = true;
        GameManager::Instance().CanThrowBall = true;
    }

    ~LauncherTest() override {
        engine::Physics::setGravity({0.f, -9.81f, 0.f});
        world.Clear();
        world.removeSystem(&input);
    }

    // Screen pixels at a fraction of the screen.
    static glm::vec2 At(float x, float y) { return {x * kWidth, y * kHeight}; }

    // The target relative to the launcher.
    glm::vec3 TargetOffset() const { return target->position() - kLauncher; }
    int ActiveDots() const {
        int active = 0;
        for (const auto& dot : launcher->points) active += dot && dot->gameObject().activeSelf() ? 1 : 0;
        return active;
    }
    glm::vec3 DotPosition(int i) const {
        return launcher->points[static_cast<size_t>(i)]->transform().position();
    }
    Ball* WaitingBall() const { return launcher->projectile->GetComponent<Ball>(); }

    TempPrefs prefs;
    engine::InputSystem input;
    engine::ScriptedInput script;
    PointsPool* pool = nullptr;
    Trajectory* launcher = nullptr;
    AimTriggered* detector = nullptr;
    engine::Transform* target = nullptr;
    engine::Transform* hitMarker = nullptr;
};

}  // namespace match_test
