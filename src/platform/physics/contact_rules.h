#pragma once
// Which touching collider pairs report trigger contacts, for 3D and 2D colliders alike:
//   - at least one of the two is a trigger;
//   - their objects' layers may touch (layer collision matrix);
//   - at least one of them has a rigid body;
//   - they do not belong to the same rigid body.
// The broad phase already drops pairs on the first two counts; checking again here catches
// layers, trigger flags and parents changed since the pair was formed.

#include "platform/core/game_object.h"
#include "platform/physics/layer_matrix.h"

namespace engine {

template <class C>
bool TriggerPairReports(const C& a, const C& b, const LayerMatrix& layers) {
    if (!a.isTrigger && !b.isTrigger) return false;
    if (!layers.collide(a.gameObject().layer(), b.gameObject().layer())) return false;
    const auto* bodyA = a.attachedRigidbody();
    const auto* bodyB = b.attachedRigidbody();
    if (bodyA == nullptr && bodyB == nullptr) return false;
    return bodyA != bodyB;
}

}  // namespace engine
