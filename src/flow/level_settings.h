#pragma once
// What a level sets on the scene's shared objects when it is shown: the opponent's aim detector
// (where its sweep starts ahead of the opponent's leader, how fast and how far it sweeps, and the
// odds of its two kinds of throw) and which of the two environment variants is drawn. Each level
// object carries one on its root; the level manager shows one level when the scene loads, before
// the detector and the environment first run, so they start with the shown level's values.

#include "platform/core/component.h"
#include "platform/data/declare.h"
#include "throwing/aim_triggered.h"

class LevelSettings : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<LevelSettings>& type);

    float DetectorStart = 0.f;   // the sweep's start, local z ahead of the opponent's leader
    float DetectorSpeed = 2.f;   // sweep speed (units / s)
    float DetectorReach = 20.f;  // length of one sweep
    AimTriggered::HitPriority HitPriority = AimTriggered::HitPriority::Easy;
    AimTriggered::MadnessPriority MadnessPriority = AimTriggered::MadnessPriority::Easy;
    bool IsShowFirstEnvironment = true;

    void OnEnable() override;
};
