#pragma once
// The effect VFXMLevelComplete plays on completion.

#include "platform/core/object.h"
#include "platform/render/particle_system.h"

class LevelCompleteVFX {
public:
    engine::Ref<engine::ParticleSystem> Confetti;
};
