#include "match/obstacle.h"

#include "match/aim_material.h"
#include "match/collegue.h"
#include "match/level_controller.h"
#include "match/player_controller.h"
#include "match/target_hit.h"
#include "platform/data/reflect.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/tween.h"
#include "throwing/ai_projectile.h"
#include "throwing/ball.h"
#include "throwing/throw_tally.h"

void Obstacle::Start() {
    if (IsHammer && !IsPositive) {
        AllowToChangeAnimation = true;
        swingForEver();
    }
    changeMaterial();
}

void Obstacle::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.gameObject();
    if (Collegue* member = object.GetComponent<Collegue>()) {
        onMember(*member);
    } else if (Ball* ball = object.GetComponent<Ball>()) {
        onBall(*ball, other);
    } else if (PlayerController* leader = object.GetComponent<PlayerController>()) {
        leader->FormatCollegues();  // the crowd re-forms as it enters
    }
}

void Obstacle::onMember(Collegue& member) {
    // A harmless obstacle kills nothing, also while its pivot is still turning its parts out of
    // the lane (a hammer swinging back to rest crosses the lane once): what it shows holds.
    if (IsPositive) return;
    // Idle group members have no leader above them and are not the obstacle's business.
    const engine::Transform* parent = member.transform().parent();
    const PlayerController* crowd =
        parent != nullptr ? parent->gameObject().GetComponent<PlayerController>() : nullptr;
    if (crowd == nullptr) return;
    if (Quantity >= 1 && crowd->AllCollegues.size() >= 2) {
        member.Death();
        --Quantity;
    } else if (member.Name == "Player") {
        if (LevelController* level = LevelController::Instance.get()) level->PlayVibration(true);
    }
}

void Obstacle::onBall(Ball& ball, engine::Collider& ballCollider) {
    if (!ball.IsPlayerBall) {
        const AIProjectile* thrower = ThrowerOf(ball);
        if (thrower == nullptr || !thrower->IsBallThrowed) return;
    }
    ballCollider.setEnabled(false);  // the ball hits nothing else
    ThrowTally::Struck(ball);
    IsPositive = !IsPositive;
    if (IsTutorial) ResumeTutorial(Hand);
    changeMaterial();
    if (!ball.IsPlayerBall) ReleaseOpponentBall(ball);

    const bool wasAway = AllowToChangeAnimation;
    AllowToChangeAnimation = !AllowToChangeAnimation;
    if (wasAway)
        swingBack();
    else if (IsTooAndFro && IsHammer)
        swingForEver();
    else
        swingOut();  // and straight back with IsTooAndFro
}

void Obstacle::changeMaterial() {
    SetAimMaterial(Aim.get(), IsPositive ? PositiveMaterial : NegativeMaterial);
}

bool Obstacle::stopPivot() {
    if (!ObstaclePivot) return false;
    engine::tween::KillAll(*ObstaclePivot);
    return true;
}

void Obstacle::swingForEver() {
    if (!stopPivot()) return;
    engine::tween::LocalRotate(*ObstaclePivot, {FinalX, FinalY, FinalZ}, AnimationSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void Obstacle::swingOut() {
    if (!stopPivot()) return;
    engine::tween::LocalRotate(*ObstaclePivot, {FinalX, FinalY, FinalZ}, AnimationSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .SetLink(this)
        .OnComplete([this] {
            if (IsTooAndFro) swingBack();
        });
}

void Obstacle::swingBack() {
    if (!stopPivot()) return;
    engine::tween::LocalRotate(*ObstaclePivot, {InitialX, InitialY, InitialZ}, AnimationSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear);
}

// AllowToChangeAnimation is run-time state: it starts from its default in every copy.
void Obstacle::Declare(engine::TypeBuilder<Obstacle>& type) {
    type.name("Obstacle")
        .FIELD(IsTutorial)
        .FIELD(Hand)
        .FIELD(IsPlayerObstacle)
        .FIELD(IsPositive)
        .FIELD(Quantity)
        .count()
        .FIELD(ObstaclePivot)
        .FIELD(IsTooAndFro)
        .FIELD(InitialX)
        .FIELD(InitialY)
        .FIELD(InitialZ)
        .FIELD(FinalX)
        .FIELD(FinalY)
        .FIELD(FinalZ)
        .FIELD(AnimationSpeed)
        .FIELD(Aim)
        .FIELD(PositiveMaterial)
        .FIELD(NegativeMaterial)
        .FIELD(IsHammer)
        .METHOD(CollisionTrigger);
}
