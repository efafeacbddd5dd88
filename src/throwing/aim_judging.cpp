// The aim detector's rules for each kind of target. "Ready": the thrower has no throw under way;
// "free": it accepts the kinds of target that need it (set again when its ball hits a target).
#include "match/aim_switch_identifer.h"
#include "match/converting_gates.h"
#include "match/obstacle.h"
#include "match/switching_gate.h"
#include "platform/core/math.h"
#include "throwing/ai_projectile.h"
#include "throwing/aim_triggered.h"

float AimTriggered::distanceToThrower(const engine::GameObject& aim) const {
    return engine::math::Distance(aiProjectile->transform().position(), aim.transform().position());
}

bool AimTriggered::throwerReady() const {
    return !aiProjectile->IsBallThrowed;
}

bool AimTriggered::throwerFree() const {
    return aiProjectile->IsCanDetected;
}

AimTriggered::Judging AimTriggered::judgeObstacle(engine::GameObject& aim) {
    if (aim.GetComponentInParent<Obstacle>() == nullptr) return Judging::Go;
    // The aim's collider sits two levels below the object that carries the obstacle.
    const engine::Transform* parent = aim.transform().parent();
    const engine::Transform* holder = parent != nullptr ? parent->parent() : nullptr;
    const Obstacle* obstacle = holder != nullptr ? holder->gameObject().GetComponent<Obstacle>() : nullptr;
    if (obstacle == nullptr) return Judging::Go;
    const float d = distanceToThrower(aim);

    if (obstacle->IsPositive) {
        if (d <= DistanceToThrow) return Judging::Stop;
        if (obstacle->IsPlayerObstacle && CalculateHitPriority(_hitPriority) && throwerReady())
            throwDecision(aim);
    } else if (obstacle->IsPlayerObstacle) {
        if (d <= DistanceToThrow) return Judging::Stop;
        if (!CalculateMadnessPriority(_madnessPriority)) return Judging::Stop;
        IsCanDetectWrong = false;
        if (throwerReady() && throwerFree()) throwDecision(aim);
    } else {
        if (d <= DistanceToThrow) return Judging::Stop;
        if (throwerReady() && throwerFree()) throwDecision(aim);
    }
    return Judging::Go;
}

AimTriggered::Judging AimTriggered::judgeConvertingGate(engine::GameObject& aim) {
    const ConvertingGates* gate = aim.GetComponent<ConvertingGates>();
    if (gate == nullptr) return Judging::Go;

    if (gate->IsPlayerGate) {
        if (distanceToThrower(aim) <= DistanceToThrow) return Judging::Stop;
        if (!gate->IsPositive) {
            if (!CalculateMadnessPriority(_madnessPriority)) return Judging::Stop;
            IsCanDetectWrong = false;
        }
        // The latest hit roll stands; no new roll here.
        if (IsCanDetectAim && throwerReady()) throwDecision(aim);
    } else if (!gate->IsPositive) {
        if (distanceToThrower(aim) <= kOwnGateDistance) return Judging::Stop;
        if (throwerReady() && throwerFree()) throwDecision(aim);
    }
    return Judging::Go;
}

AimTriggered::Judging AimTriggered::judgeSwitchingGate(engine::GameObject& aim) {
    const SwitchingGate* gate = aim.GetComponent<SwitchingGate>();
    if (gate == nullptr) return Judging::Go;

    if (gate->IsPlayerGate) {
        if (distanceToThrower(aim) <= DistanceToThrow) return Judging::Stop;
        if (!gate->IsPositive) {
            if (!CalculateMadnessPriority(_madnessPriority)) return Judging::Stop;
            IsCanDetectWrong = false;
        }
        if (CalculateHitPriority(_hitPriority) && throwerReady()) throwDecision(aim);
    } else if (!gate->IsPositive) {
        if (distanceToThrower(aim) <= kOwnGateDistance) return Judging::Stop;
        if (throwerReady() && throwerFree()) throwDecision(aim);
    }
    return Judging::Go;
}

AimTriggered::Judging AimTriggered::judgeDoubleSwitchAim(engine::GameObject& aim) {
    const AimSwitchIdentifer* switchAim = aim.GetComponent<AimSwitchIdentifer>();
    if (switchAim == nullptr) return Judging::Stop;
    if (switchAim->IsRightAim || switchAim->IsPositve) return Judging::Stop;
    if (distanceToThrower(aim) <= DistanceToThrow) return Judging::Stop;
    if (IsCanDetectAim && throwerReady()) throwDecision(aim);
    return Judging::Go;
}
