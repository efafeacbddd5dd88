/*
 * Answers a trigger entry with a matching tag in a fixed order: particles, camera shake, authored
 * responses. An unset burst, or a camera without CameraShake, skips only its own step.
 */
#include "presentation/impact_feedback.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/data/reflect.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "presentation/camera_shake.h"

void ImpactFeedback::OnTriggerEnter(engine::Collider& other) {
    const std::string& tag = other.gameObject().tag();
    // An empty tag list matches nothing, so no feedback plays.
    if (std::find(ObservedTags.begin(), ObservedTags.end(), tag) == ObservedTags.end()) return;
    if (engine::ParticleSystem* burst = Burst.get()) {
        // Moved before Play, so the burst starts from the ball's current position.
        burst->transform().setPosition(transform().position());
        burst->Play();
    }
    if (engine::Camera* camera = engine::Camera::main())
        if (auto* shake = camera->GetComponent<CameraShake>()) shake->Shake(ShakeStrength);
    OnImpact.Invoke();
}

void ImpactFeedback::Declare(engine::TypeBuilder<ImpactFeedback>& type) {
    type.name("ImpactFeedback").FIELD(ObservedTags).FIELD(Burst).FIELD(ShakeStrength).FIELD(OnImpact);
}
