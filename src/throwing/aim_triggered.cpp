#include "throwing/aim_triggered.h"

#include <array>

#include "persistence/game_manager.h"
#include "platform/core/random.h"
#include "platform/data/reflect.h"
#include "platform/physics/collider.h"
#include "throwing/ai_projectile.h"

namespace {

// The highest roll of 1 to 10 that still succeeds, by difficulty level.
constexpr std::array<int, 4> kRollLimits{2, 5, 7, 10};

// Rolls for `level` into `result`; a level outside the table leaves `result` as it is.
bool Roll(int level, bool& result) {
    if (level < 0 || level >= static_cast<int>(kRollLimits.size())) return result;
    result = engine::Random::Range(1, 11) <= kRollLimits[static_cast<size_t>(level)];
    return result;
}

}  // namespace

bool AimTriggered::CalculateHitPriority(HitPriority priority) {
    return Roll(static_cast<int>(priority), IsCanDetectAim);
}

bool AimTriggered::CalculateMadnessPriority(MadnessPriority priority) {
    return Roll(static_cast<int>(priority), IsCanDetectWrong);
}

void AimTriggered::Start() {
    DistanceToThrow = GameManager::Instance().DistanceToThrow();
    CalculateHitPriority(_hitPriority);
    DetectAims();
}

void AimTriggered::DetectAims() {
    engine::Transform& detector = transform();
    sweep = engine::tween::LocalMoveZ(detector, detector.localPosition().z + MaxFar, Speed)
                .SetSpeedBased()
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Restart)
                .OnStepComplete([] {})
                .SetLink(this);
}

void AimTriggered::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& aim = other.gameObject();
    if (!aim.CompareTag("Aim")) return;
    // Every kind is tried, even after a throw decision; a stop ends the judging of this contact.
    if (judgeObstacle(aim) == Judging::Stop) return;
    if (judgeConvertingGate(aim) == Judging::Stop) return;
    if (judgeSwitchingGate(aim) == Judging::Stop) return;
    judgeDoubleSwitchAim(aim);
}

void AimTriggered::throwDecision(engine::GameObject& aim) {
    aiProjectile->IsCanDetected = false;
    aiProjectile->AllAims.push_back(&aim);
    aiProjectile->ChechAim();
    sweep.Restart(true);
}

// The detector's latest rolls start from their defaults in every copy.
void AimTriggered::Declare(engine::TypeBuilder<AimTriggered>& type) {
    type.name("AimTriggered")
        .FIELD(aiProjectile)
        .required()
        .FIELD(MaxFar)
        .FIELD(Speed)
        .FIELD(DistanceToThrow)
        .FIELD(_hitPriority)
        .FIELD(_madnessPriority)
        .METHOD(CalculateHitPriority)
        .METHOD(CalculateMadnessPriority)
        .METHOD(DetectAims);
}
