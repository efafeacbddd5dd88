#pragma once
// The half-turn of a switch's gate pair: the common parent and the two sign holders turn about
// their local y axis to the same angle, each the shortest way. A new turn does not stop a running
// one; started later, it wins.

#include "platform/core/game_object.h"

void TurnGatePair(const engine::Ref<engine::Transform>& gatesParent,
                  const engine::Ref<engine::GameObject>& positiveSign,
                  const engine::Ref<engine::GameObject>& negativeSign, float angle, float parentSeconds,
                  float signSeconds);
