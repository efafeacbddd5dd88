#include "match/target_hit.h"

#include "match/level_controller.h"
#include "platform/physics/rigidbody.h"
#include "throwing/ai_projectile.h"
#include "throwing/ball.h"

AIProjectile* ThrowerOf(const Ball& ball) {
    return ball.IsPlayerBall ? nullptr : ball.aiProjectile.get();
}

void ReleaseOpponentBall(Ball& ball) {
    if (auto* body = ball.GetComponent<engine::Rigidbody>()) body->useGravity = true;
    if (AIProjectile* thrower = ThrowerOf(ball)) thrower->IsCanDetected = true;
}

void ResumeTutorial(const engine::Ref<engine::GameObject>& hand) {
    LevelController* level = LevelController::Instance.get();
    if (level != nullptr) level->MovePlayerDemo();
    if (hand) hand->SetActive(false);
    if (level != nullptr && level->InstructionPanel) level->InstructionPanel->SetActive(false);
}
