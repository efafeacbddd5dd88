#pragma once
// One or two gates placed left and right under a common parent. Each ball hit turns the parent
// half a turn, so the gates change sides; their signs turn with it and stay readable.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/data/declare.h"

class SwitchingGate : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<SwitchingGate>& type);

    DECLARED_NESTED_ENUM(SwitchingGate, Type, RightPositive = 0, RightNegative = 1, LeftPositive = 2,
                         LeftNegative = 3, RightPositiveLeftNegative = 4, RightNegativeLeftPositive = 5, );

    // Read by the opponent's aim detection only; never changed here.
    bool IsPlayerGate = false;
    bool IsPositive = true;
    Type type = Type::RightPositive;

    // Places and shows the gates that `type` names; a gate it does not name keeps its authored
    // activation. An out-of-range `type` places nothing.
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static constexpr float kTurnSeconds = 0.2f;
    static constexpr float kSignTurnSeconds = 0.1f;

private:
    engine::Ref<engine::Transform> GatesParent;          // the common parent that turns
    engine::Ref<engine::GameObject> PositiveGateCanvas;  // the signs' holders
    engine::Ref<engine::GameObject> NegativeGateCanvas;
    engine::Ref<engine::Transform> PositiveGate;
    engine::Ref<engine::Transform> NegativeGate;
    engine::Ref<engine::Transform> RightGatePos;
    engine::Ref<engine::Transform> LeftGatePos;
};
