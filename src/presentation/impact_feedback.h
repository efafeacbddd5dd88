#pragma once
// What a thrown ball shows and plays when it strikes a target: on entering a trigger volume whose
// object carries one of `ObservedTags`, the `Burst` particle system (a child of the ball, its
// particles flying in world space) bursts at the ball, the main camera's CameraShake (if it has
// one) shakes by `ShakeStrength`, and `OnImpact` (the hit sound, say) is invoked.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/data/declare.h"
#include "platform/data/response_list.h"
#include "platform/render/particle_system.h"

class ImpactFeedback : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<ImpactFeedback>& type);

    std::vector<std::string> ObservedTags;
    engine::Ref<engine::ParticleSystem> Burst;
    float ShakeStrength = 0.12f;  // (world units)
    engine::ResponseList<> OnImpact;

    void OnTriggerEnter(engine::Collider& other) override;
};
