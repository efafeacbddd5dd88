#include "throwing/ball.h"

#include "match/level_controller.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/data/reflect.h"
#include "platform/physics/collider.h"
#include "throwing/ai_projectile.h"

void Ball::OnEnable() {
    destroyAtFinalPhase();
}

void Ball::Update() {
    // The destruction waits for the frame's end, so the homing step below still runs.
    destroyAtFinalPhase();
    if (IsOppentDetect && target) Follow();
}

void Ball::Follow() {
    const engine::Transform* goal = target.get();
    if (goal == nullptr) return;
    engine::Transform& t = transform();
    t.setPosition(
        engine::math::MoveTowards(t.position(), goal->position(), kHomingSpeed * engine::Time::deltaTime()));
}

void Ball::OnTriggerEnter(engine::Collider& other) {
    // Homing ends at the first contact with either crowd.
    const engine::GameObject& object = other.gameObject();
    if (object.CompareTag("Player") || object.CompareTag("opponentcollegue")) IsOppentDetect = false;
}

void Ball::destroyAtFinalPhase() {
    const LevelController* level = LevelController::Instance.get();
    if (level != nullptr && level->IsReachedToEnd) engine::Destroy(&gameObject());
}

void Ball::Declare(engine::TypeBuilder<Ball>& type) {
    type.name("Ball")
        .FIELD(IsPlayerBall)
        .FIELD(aiProjectile)
        .FIELD(target)
        .FIELD(IsOppentDetect)
        .METHOD(Follow);
}
