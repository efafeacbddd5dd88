#pragma once
// The effect VFXMLevelComplete plays on completion.

#include "platform/core/object.h"
#include "platform/data/declare.h"
#include "platform/render/particle_system.h"

class LevelCompleteVFX {
public:
    static void Declare(engine::TypeBuilder<LevelCompleteVFX>& type);

    engine::Ref<engine::ParticleSystem> Confetti;
};
