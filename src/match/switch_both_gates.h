#pragma once
// A double switch: a gate pair under a common parent with two coloured aims. Each ball hit turns
// the pair half a turn and flips both aims' colours.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/data/declare.h"

class AimSwitchIdentifer;

class SwitchBothGates : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<SwitchBothGates>& type);

    void OnTriggerEnter(engine::Collider& other) override;

    static constexpr float kTurnSeconds = 0.1f;
    static constexpr float kSignTurnBackSeconds = 0.05f;  // the signs' turn back to the start

private:
    bool IsSwitch = false;  // the pair is turned half a turn from its start
    engine::Ref<engine::Transform> GatesParent;
    engine::Ref<engine::GameObject> PositiveGateCanvas;
    engine::Ref<engine::GameObject> NegativeGateCanvas;
    engine::Ref<AimSwitchIdentifer> RightAim;
    engine::Ref<AimSwitchIdentifer> LeftAim;
};
