#include "match/winning_line.h"

#include "match/level_controller.h"
#include "match/player_controller.h"
#include "platform/core/world.h"
#include "platform/data/reflect.h"
#include "platform/physics/collider.h"
#include "platform/spline/spline_follower.h"
#include "throwing/ai_projectile.h"
#include "throwing/trajectory.h"

namespace {

void Hide(const engine::Ref<engine::Transform>& marker) {
    if (marker) marker->gameObject().SetActive(false);
}

bool IsEmpty(const PlayerController* leader) {
    return leader != nullptr && leader->AllCollegues.empty();
}

}  // namespace

void WinningLine::OnTriggerEnter(engine::Collider& other) {
    const auto* leader = other.gameObject().GetComponent<PlayerController>();
    if (leader == nullptr || LevelController::Instance.get() == nullptr) return;
    if (leader->IsPlayer)
        PlayerCrossed();
    else
        OpponentCrossed();
    EndIfACrowdIsEmpty();
}

void WinningLine::PlayerCrossed() {
    LevelController& level = *LevelController::Instance;
    PlayerController* player = level.PlayerController.get();
    level.IsReachedToEnd = true;
    if (player != nullptr) player->FormatCollegues();
    if (PlayerController* opponent = level.AIController.get()) opponent->FormatCollegues();
    if (player == nullptr) return;

    if (Trajectory* launcher = player->TrajectoryLauncher.get()) {
        Hide(launcher->target);
        Hide(launcher->targetOnHit);
        if (launcher->projectile) engine::Destroy(launcher->projectile.get());
    }
    StartFinalPath(*player, PlayerSpline.get(), player->MovementSpeed);
    // Disarmed: the line reacts to no further contact.
    if (auto* box = GetComponent<engine::BoxCollider>()) box->setEnabled(false);
}

void WinningLine::OpponentCrossed() {
    PlayerController* opponent = LevelController::Instance->AIController.get();
    if (opponent == nullptr) return;
    if (auto* thrower = opponent->GetComponent<AIProjectile>())
        if (thrower->Projectile) engine::Destroy(&thrower->Projectile->gameObject());
    StartFinalPath(*opponent, OpponentSpline.get(), opponent->MovementSpeed * kOpponentSpeedFactor);
}

void WinningLine::StartFinalPath(PlayerController& leader, engine::SplinePath* path, float speed) {
    // The front figure leads the fight; an empty crowd has none.
    if (!leader.AllCollegues.empty() && leader.AllCollegues.front())
        if (auto* collider = leader.AllCollegues.front()->GetComponent<engine::Collider>())
            collider->setEnabled(true);
    if (auto* follower = leader.GetComponent<engine::SplineFollower>()) {
        follower->spline = path;
        follower->followSpeed = speed;
        follower->follow = true;
    }
    leader.ShowHideCountText(false);
}

void WinningLine::EndIfACrowdIsEmpty() {
    LevelController& level = *LevelController::Instance;
    // Before the final phase an empty crowd may still gain members on the track.
    if (!level.IsReachedToEnd || level.IsGameEnd) return;
    if (IsEmpty(level.PlayerController.get()))
        level.GameFailed();
    else if (IsEmpty(level.AIController.get()))
        level.GameComplete();
}

void WinningLine::Declare(engine::TypeBuilder<WinningLine>& type) {
    type.name("WinningLine").FIELD(PlayerSpline).FIELD(OpponentSpline).METHOD(TriggerCollision);
}
