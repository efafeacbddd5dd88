#include "match/converting_gates.h"

#include "match/aim_material.h"
#include "match/level_controller.h"
#include "match/target_hit.h"
#include "platform/data/reflect.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "throwing/ai_projectile.h"
#include "throwing/ball.h"
#include "throwing/throw_tally.h"

namespace {

void PlaceAndShow(engine::Transform* gate, const engine::Transform* place, bool shown) {
    if (gate == nullptr) return;
    if (place != nullptr) gate->setPosition(place->position());
    gate->gameObject().SetActive(shown);
}

void Show(const engine::Ref<engine::Transform>& gate, bool shown) {
    if (gate) gate->gameObject().SetActive(shown);
}

}  // namespace

void ConvertingGates::Start() {
    placeGates();
    switch (AimPos) {
        case AimPosition::Right:
            ActivateAim(nullptr, AimRightPos.get());
            break;
        case AimPosition::Center:
            ActivateAim(nullptr, AimCenterPos.get());
            break;
        case AimPosition::Left:
            ActivateAim(nullptr, AimLeftPos.get());
            break;
    }
    ChangeMaterial();
}

void ConvertingGates::placeGates() {
    const engine::Transform* place = nullptr;
    switch (type) {
        case Type::RightPositive:
        case Type::RightNegative:
            place = RightGatePos.get();
            break;
        case Type::LeftPositive:
        case Type::LeftNegative:
            place = LeftGatePos.get();
            break;
        default:
            return;
    }
    const bool positiveFirst = type == Type::RightPositive || type == Type::LeftPositive;
    FirstGate = positiveFirst ? PositiveGate : NegativeGate;
    SecondGate = positiveFirst ? NegativeGate : PositiveGate;
    PlaceAndShow(FirstGate.get(), place, true);
    PlaceAndShow(SecondGate.get(), place, false);
}

void ConvertingGates::ActivateAim(engine::Transform*, engine::Transform* pos) {
    engine::Transform* aim = Aim.get();
    if (aim == nullptr) return;
    if (pos != nullptr) aim->setPosition(pos->position());
    aim->gameObject().SetActive(true);
}

void ConvertingGates::ChangeMaterial() {
    SetAimMaterial(AimRenderer.get(), IsPositive ? PositiveMaterial : NegativeMaterial);
}

void ConvertingGates::OnTriggerEnter(engine::Collider& other) {
    Ball* ball = other.gameObject().GetComponent<Ball>();
    if (ball == nullptr) return;
    LevelController* level = LevelController::Instance.get();
    if (ball->IsPlayerBall && level != nullptr) level->PlayVibration(true);
    if (!ball->IsPlayerBall) {
        // An opponent's ball still in its thrower's hand passes without effect.
        const AIProjectile* thrower = ThrowerOf(*ball);
        if (thrower == nullptr || !thrower->IsBallThrowed) return;
    }
    ThrowTally::Struck(*ball);
    PreviousCollidedBall = &ball->gameObject();
    if (IsTutorial) ResumeTutorial(Hand);
    IsPositive = !IsPositive;
    ChangeMaterial();
    if (!ball->IsPlayerBall) ReleaseOpponentBall(*ball);
    swapShownGate();
}

void ConvertingGates::swapShownGate() {
    if (!IsConvert) {
        Show(SecondGate, true);
        Show(FirstGate, false);
    } else {
        Show(FirstGate, true);
        Show(SecondGate, false);
    }
    IsConvert = !IsConvert;
}

// FirstGate, SecondGate and IsConvert are run-time state: they start from their defaults in
// every copy.
void ConvertingGates::Declare(engine::TypeBuilder<ConvertingGates>& type) {
    type.name("ConvertingGates")
        .FIELD(IsTutorial)
        .FIELD(IsPlayerGate)
        .FIELD(IsPositive)
        .FIELD(PositiveGate)
        .FIELD(NegativeGate)
        .FIELD(Aim)
        .FIELD(RightGatePos)
        .FIELD(LeftGatePos)
        .FIELD(AimRightPos)
        .FIELD(AimCenterPos)
        .FIELD(AimLeftPos)
        .FIELD(Hand)
        .FIELD(PreviousCollidedBall)
        .FIELD(AimRenderer)
        .FIELD(PositiveMaterial)
        .FIELD(NegativeMaterial)
        .FIELD(type)
        .FIELD(AimPos)
        .METHOD(ChangeMaterial);
}
