#pragma once
// A match world with the opponent's thrower on its leader, a ball template, a spawn point above
// the leader and the aim detector ahead of it, plus builders for each kind of hit target and a
// way to fix what the engine's random source draws next.

#include "match/aim_switch_identifer.h"
#include "match/converting_gates.h"
#include "match/match_fixture.h"
#include "match/obstacle.h"
#include "match/switching_gate.h"
#include "platform/core/random.h"
#include "throwing/ai_projectile.h"
#include "throwing/aim_triggered.h"
#include "throwing/ball.h"
#include "throwing/temp_prefs.h"

namespace match_test {

class OpponentTest : public MatchTest {
protected:
    enum class Kind { Obstacle, ConvertingGate, SwitchingGate, DoubleSwitchAim };

    OpponentTest() {
        world.BeginBuild();
        ballTemplate = world.CreateGameObject("OpponentBall", &templates->transform());
        ballTemplate->AddComponent<Ball>()->IsPlayerBall = false;
        ballTemplate->AddComponent<engine::SphereCollider>()->isTrigger = true;
        spawn = &world.CreateGameObject("BallSpawn", &opponent->transform())->transform();
        spawn->setLocalPosition({0.f, 1.f, 0.f});
        thrower = opponent->gameObject().AddComponent<AIProjectile>();
        SetAuthored(*thrower, "BallPrefabe", engine::Ref<engine::GameObject>(ballTemplate));
        SetAuthored(*thrower, "InstantiatPos", engine::Ref<engine::Transform>(spawn));

        engine::GameObject* detectorObject = world.CreateGameObject("AimDetector", &opponent->transform());
        detectorObject->transform().setLocalPosition({0.f, 0.f, 2.f});
        detectorObject->AddComponent<engine::BoxCollider>()->isTrigger = true;
        detector = detectorObject->AddComponent<AimTriggered>();
        detector->aiProjectile = thrower;
        world.EndBuild();
    }

    // A hit target `distance` straight ahead of the thrower; its own component stays disabled, so
    // only its fields matter. An obstacle's aim sits two levels below the obstacle.
    engine::GameObject* MakeTarget(Kind kind, bool playersLane, bool positive, float distance) {
        engine::GameObject* aim = world.CreateGameObject("Aim");
        switch (kind) {
            case Kind::Obstacle: {
                engine::GameObject* holder = world.CreateGameObject("Obstacle");
                auto* obstacle = holder->AddComponent<Obstacle>();
                obstacle->setEnabled(false);
                obstacle->IsPlayerObstacle = playersLane;
                obstacle->IsPositive = positive;
                engine::GameObject* pivot = world.CreateGameObject("Pivot", &holder->transform());
                aim->transform().SetParent(&pivot->transform());
                break;
            }
            case Kind::ConvertingGate: {
                auto* gate = aim->AddComponent<ConvertingGates>();
                gate->setEnabled(false);
                gate->IsPlayerGate = playersLane;
                gate->IsPositive = positive;
                break;
            }
            case Kind::SwitchingGate: {
                auto* gate = aim->AddComponent<SwitchingGate>();
                gate->setEnabled(false);
                gate->IsPlayerGate = playersLane;
                gate->IsPositive = positive;
                break;
            }
            case Kind::DoubleSwitchAim: {
                auto* switchAim = aim->AddComponent<AimSwitchIdentifer>();
                switchAim->setEnabled(false);
                switchAim->IsPositve = positive;
                switchAim->IsRightAim = playersLane;  // stands for "the right aim" here
                break;
            }
        }
        aim->setTag("Aim");
        aim->AddComponent<engine::BoxCollider>()->isTrigger = true;
        aim->transform().setPosition(thrower->transform().position() + glm::vec3(0.f, 0.f, distance));
        return aim;
    }

    // Seeds the engine's random source so that its next draws of 1 to 10 are `first`, then
    // `second` (0: any).
    static void NextRolls(int first, int second = 0) {
        for (uint64_t seed = 1;; ++seed) {
            engine::Random::InitState(seed);
            if (engine::Random::Range(1, 11) != first) continue;
            if (second != 0 && engine::Random::Range(1, 11) != second) continue;
            engine::Random::InitState(seed);
            return;
        }
    }

    void Contact(engine::GameObject& aim) { detector->OnTriggerEnter(*aim.GetComponent<engine::Collider>()); }

    int BallsOfThrower() const {
        std::vector<Ball*> balls;
        world.FindObjectsOfType<Ball>(balls);
        int count = 0;
        for (const Ball* ball : balls) count += ball->aiProjectile.get() == thrower ? 1 : 0;
        return count;
    }

    TempPrefs prefs;
    engine::GameObject* ballTemplate = nullptr;
    engine::Transform* spawn = nullptr;
    AIProjectile* thrower = nullptr;
    AimTriggered* detector = nullptr;
};

}  // namespace match_test
