#pragma once
// A match world with what the ball targets need around them: the player's and the opponent's
// balls (the opponent's with its thrower on the opponent leader), two-slot aim renderers with a
// positive and a negative material, and the haptic pops counted.
#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "match_fixture.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/services.h"
#include "throwing/ai_projectile.h"
#include "throwing/ball.h"

namespace match_test {

class HitTargetTest : public MatchTest {
protected:
    HitTargetTest() {
        engine::Services::haptics().ClearRequests();
        thrower = opponent->gameObject().AddComponent<AIProjectile>();
        positive = engine::CreateAsset<engine::Material>();
        negative = engine::CreateAsset<engine::Material>();
        unset = engine::CreateAsset<engine::Material>();
    }

    // A ball with a trigger sphere on a body without gravity, as it waits to be thrown, far below
    // the targets so that only the contacts a test hands over reach them.
    Ball* PlayerBall() { return MakeBall(true); }
    // The opponent's ball; `thrown` is its thrower's IsBallThrowed.
    Ball* OpponentBall(bool thrown) {
        Ball* ball = MakeBall(false);
        ball->aiProjectile = thrower;
        thrower->IsBallThrowed = thrown;
        thrower->IsCanDetected = false;
        return ball;
    }
    Ball* MakeBall(bool isPlayer) {
        engine::GameObject* object = world.CreateGameObject(isPlayer ? "PlayerBall" : "OpponentBall");
        object->transform().setPosition({0.f, -100.f, 0.f});
        auto* ball = object->AddComponent<Ball>();
        ball->IsPlayerBall = isPlayer;
        object->AddComponent<engine::Rigidbody>()->useGravity = false;
        auto* sphere = object->AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = 0.2f;
        return ball;
    }
    static bool Gravity(const Ball& ball) { return ball.GetComponent<engine::Rigidbody>()->useGravity; }

    // An aim renderer with two slots, neither showing a state yet.
    engine::MeshRenderer* MakeAim(const std::string& name, engine::Transform* parent = nullptr) {
        auto* renderer = world.CreateGameObject(name, parent)->AddComponent<engine::MeshRenderer>();
        renderer->setSharedMaterials({unset, unset});
        return renderer;
    }
    // The aim's colour slot.
    static const engine::Material* Shown(const engine::MeshRenderer& aim) {
        return aim.sharedMaterials().at(1).get();
    }

    static engine::Collider& ColliderOf(const engine::Component& c) {
        return *c.GetComponent<engine::Collider>();
    }
    static bool Alive(const engine::Component* c) { return !c->gameObject().isDestroyPending(); }
    // True when the local rotation is the turn of `yDegrees` about y (either sign of the quaternion).
    static bool TurnedTo(const engine::Transform& t, float yDegrees) {
        const glm::quat goal = glm::angleAxis(glm::radians(yDegrees), glm::vec3(0.f, 1.f, 0.f));
        return std::abs(glm::dot(t.localRotation(), goal)) > 0.99999f;
    }
    static size_t Pops() {
        const auto& requests = engine::Services::haptics().requests();
        return static_cast<size_t>(std::count_if(
            requests.begin(), requests.end(),
            [](const engine::HapticRequest& r) { return r.pattern == engine::HapticPattern::Pop; }));
    }

    AIProjectile* thrower = nullptr;
    engine::AssetRef<engine::Material> positive, negative, unset;
};

}  // namespace match_test
