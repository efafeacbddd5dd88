#include "match/switching_gate.h"

#include "match/gate_pair_turn.h"
#include "match/target_hit.h"
#include "platform/core/log.h"
#include "platform/data/reflect.h"
#include "platform/physics/collider.h"
#include "throwing/ai_projectile.h"
#include "throwing/ball.h"
#include "throwing/throw_tally.h"

namespace {

void PlaceAndShow(const engine::Ref<engine::Transform>& gate, const engine::Ref<engine::Transform>& place) {
    if (!gate) return;
    if (place) gate->setPosition(place->position());
    gate->gameObject().SetActive(true);
}

}  // namespace

void SwitchingGate::Start() {
    switch (type) {
        case Type::RightPositive:
            PlaceAndShow(PositiveGate, RightGatePos);
            break;
        case Type::RightNegative:
            PlaceAndShow(NegativeGate, RightGatePos);
            break;
        case Type::LeftPositive:
            PlaceAndShow(PositiveGate, LeftGatePos);
            break;
        case Type::LeftNegative:
            PlaceAndShow(NegativeGate, LeftGatePos);
            break;
        case Type::RightPositiveLeftNegative:
            PlaceAndShow(NegativeGate, LeftGatePos);
            PlaceAndShow(PositiveGate, RightGatePos);
            break;
        case Type::RightNegativeLeftPositive:
            PlaceAndShow(PositiveGate, LeftGatePos);
            PlaceAndShow(NegativeGate, RightGatePos);
            break;
    }
}

void SwitchingGate::OnTriggerEnter(engine::Collider& other) {
    Ball* ball = other.gameObject().GetComponent<Ball>();
    if (ball == nullptr) return;
    engine::Log::Info("Ball Hitted");
    ThrowTally::Struck(*ball);
    if (!ball->IsPlayerBall) {
        // Accepted in flight or not; the thrower may take a new target at once.
        if (AIProjectile* thrower = ThrowerOf(*ball)) thrower->IsBallThrowed = false;
        ReleaseOpponentBall(*ball);
    }
    // The angle read now decides the way, so a hit during a turn sends the pair back.
    const float target = GatesParent && GatesParent->localEulerAngles().y == 0.f ? 180.f : 0.f;
    TurnGatePair(GatesParent, PositiveGateCanvas, NegativeGateCanvas, target, kTurnSeconds, kSignTurnSeconds);
}

void SwitchingGate::Declare(engine::TypeBuilder<SwitchingGate>& type) {
    type.name("SwitchingGate")
        .FIELD(IsPlayerGate)
        .FIELD(IsPositive)
        .FIELD(GatesParent)
        .FIELD(PositiveGateCanvas)
        .FIELD(NegativeGateCanvas)
        .FIELD(PositiveGate)
        .FIELD(NegativeGate)
        .FIELD(RightGatePos)
        .FIELD(LeftGatePos)
        .FIELD(type);
}
