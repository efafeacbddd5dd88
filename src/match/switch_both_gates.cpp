#include "match/switch_both_gates.h"

#include "match/aim_switch_identifer.h"
#include "match/gate_pair_turn.h"
#include "match/level_controller.h"
#include "match/target_hit.h"
#include "platform/data/reflect.h"
#include "platform/physics/collider.h"
#include "throwing/ai_projectile.h"
#include "throwing/ball.h"
#include "throwing/throw_tally.h"

void SwitchBothGates::OnTriggerEnter(engine::Collider& other) {
    Ball* ball = other.gameObject().GetComponent<Ball>();
    if (ball == nullptr) return;
    ThrowTally::Struck(*ball);
    if (ball->IsPlayerBall) {
        if (LevelController* level = LevelController::Instance.get()) level->PlayVibration(true);
    } else {
        if (AIProjectile* thrower = ThrowerOf(*ball)) thrower->IsBallThrowed = false;
        ReleaseOpponentBall(*ball);
    }
    const bool wasSwitched = IsSwitch;
    IsSwitch = !IsSwitch;
    if (wasSwitched)
        TurnGatePair(GatesParent, PositiveGateCanvas, NegativeGateCanvas, 0.f, kTurnSeconds,
                     kSignTurnBackSeconds);
    else
        TurnGatePair(GatesParent, PositiveGateCanvas, NegativeGateCanvas, 180.f, kTurnSeconds, kTurnSeconds);
    if (RightAim) RightAim->Change();
    if (LeftAim) LeftAim->Change();
}

// IsSwitch is run-time state: it starts from its default in every copy.
void SwitchBothGates::Declare(engine::TypeBuilder<SwitchBothGates>& type) {
    type.name("SwitchBothGates")
        .FIELD(GatesParent)
        .FIELD(PositiveGateCanvas)
        .FIELD(NegativeGateCanvas)
        .FIELD(RightAim)
        .FIELD(LeftAim);
}
