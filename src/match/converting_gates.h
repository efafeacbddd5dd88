#pragma once
// A positive and a negative gate at one spot, one shown at a time, with one coloured aim. Each
// accepted ball hit swaps the shown gate and the aim's colour. The assembly stands in one lane;
// the opponent's aim detection reads IsPlayerGate and IsPositive to choose its targets.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/data/asset.h"
#include "platform/data/declare.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

class ConvertingGates : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<ConvertingGates>& type);

    DECLARED_NESTED_ENUM(ConvertingGates, Type, RightPositive = 0, RightNegative = 1, LeftPositive = 2,
                         LeftNegative = 3);
    DECLARED_NESTED_ENUM(ConvertingGates, AimPosition, Right = 0, Center = 1, Left = 2);

    bool IsTutorial = false;    // a hit resumes a tutorial demonstration
    bool IsPlayerGate = false;  // the assembly stands in the player's lane
    // The positive gate is the one shown; toggled by each accepted hit.
    bool IsPositive = true;
    engine::Ref<engine::MeshRenderer> AimRenderer;  // slot 1 shows the aim's colour
    engine::AssetRef<engine::Material> PositiveMaterial;
    engine::AssetRef<engine::Material> NegativeMaterial;
    Type type = Type::RightPositive;
    AimPosition AimPos = AimPosition::Right;

    // Places both gates by `type`, shows the first and hides the second; places and shows the
    // aim by AimPos; colours it. An out-of-range `type` places nothing, an out-of-range AimPos
    // leaves the aim as authored.
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Moves the aim to `pos` and shows it (`gate` is not used).
    void ActivateAim(engine::Transform* gate, engine::Transform* pos);
    // The aim's colour from IsPositive.
    void ChangeMaterial();

private:
    void placeGates();
    void swapShownGate();

    engine::Ref<engine::Transform> PositiveGate;
    engine::Ref<engine::Transform> NegativeGate;
    engine::Ref<engine::Transform> Aim;  // the visible aim marker
    engine::Ref<engine::Transform> RightGatePos;
    engine::Ref<engine::Transform> LeftGatePos;
    engine::Ref<engine::Transform> AimRightPos;
    engine::Ref<engine::Transform> AimCenterPos;
    engine::Ref<engine::Transform> AimLeftPos;
    engine::Ref<engine::GameObject> Hand;       // the tutorial's pointing hand
    engine::Ref<engine::Transform> FirstGate;   // shown at the start
    engine::Ref<engine::Transform> SecondGate;  // hidden at the start
    // The last accepted ball. Every accepted hit converts, the same ball again included.
    engine::Ref<engine::GameObject> PreviousCollidedBall;
    bool IsConvert = false;  // the pair is swapped from its start state
};
