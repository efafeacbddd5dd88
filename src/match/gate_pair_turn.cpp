#include "match/gate_pair_turn.h"

#include "platform/tween/tween.h"

void TurnGatePair(const engine::Ref<engine::Transform>& gatesParent,
                  const engine::Ref<engine::GameObject>& positiveSign,
                  const engine::Ref<engine::GameObject>& negativeSign, float angle, float parentSeconds,
                  float signSeconds) {
    const glm::vec3 euler{0.f, angle, 0.f};
    if (gatesParent) engine::tween::LocalRotate(*gatesParent, euler, parentSeconds);
    if (positiveSign) engine::tween::LocalRotate(positiveSign->transform(), euler, signSeconds);
    if (negativeSign) engine::tween::LocalRotate(negativeSign->transform(), euler, signSeconds);
}
