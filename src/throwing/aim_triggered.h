#pragma once
// The opponent's aim detector: a trigger volume ahead of the opponent's leader that sweeps
// forward again and again. Every hit target (tag "Aim") it meets is judged by fixed rules, with
// random rolls whose odds two difficulty levels set, and is either passed over or handed to the
// thrower. The rules make the opponent spoil the player's good gates and obstacles, repair its own
// bad ones, and now and then make a mad throw that helps the player. Targets nearer the thrower
// than the distance limit are never thrown at.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/data/declare.h"
#include "platform/tween/tween.h"

class AIProjectile;

class AimTriggered : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<AimTriggered>& type);

    // Odds of throwing at a target that favours the player.
    DECLARED_NESTED_ENUM(AimTriggered, HitPriority, Easy = 0, Normal = 1, Hard = 2, MoreHard = 3);
    // Odds of a throw that helps the player.
    DECLARED_NESTED_ENUM(AimTriggered, MadnessPriority, Easy = 0, Normal = 1, Hard = 2, MoreHard = 3);

    engine::Ref<AIProjectile> aiProjectile;  // the thrower
    float MaxFar = 20.f;                     // length of one forward sweep (local z units)
    // Minimum distance from the thrower to a target; the tuned value replaces it at the start.
    float DistanceToThrow = 5.f;
    HitPriority _hitPriority = HitPriority::Easy;
    MadnessPriority _madnessPriority = MadnessPriority::Easy;

    // Rolls 1 to 10 and succeeds up to the level's limit (2, 5, 7, 10). The result is kept as the
    // latest roll and returned; a level outside the enumeration rolls nothing and returns the
    // latest roll.
    bool CalculateHitPriority(HitPriority priority);
    bool CalculateMadnessPriority(MadnessPriority priority);
    // Starts the forward sweep, looping for ever; it travels along with the detector's parent.
    void DetectAims();

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // The opponent's own negative gates are repaired only beyond this distance.
    static constexpr float kOwnGateDistance = 8.f;

private:
    friend class LevelSettings;  // a level sets the sweep speed when it is shown

    enum class Judging { Go, Stop };
    // The rules for each kind of target, in the order they are tried.
    Judging judgeObstacle(engine::GameObject& aim);
    Judging judgeConvertingGate(engine::GameObject& aim);
    Judging judgeSwitchingGate(engine::GameObject& aim);
    Judging judgeDoubleSwitchAim(engine::GameObject& aim);
    float distanceToThrower(const engine::GameObject& aim) const;
    bool throwerReady() const;
    bool throwerFree() const;
    // Hands `aim` to the thrower and starts the sweep again from its beginning.
    void throwDecision(engine::GameObject& aim);

    float Speed = 2.f;              // sweep speed (units / s)
    bool IsCanDetectAim = false;    // the latest hit roll
    bool IsCanDetectWrong = false;  // the latest madness roll, cleared when used
    engine::Tween sweep;
};
