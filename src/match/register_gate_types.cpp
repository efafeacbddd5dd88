#include "match/register_gate_types.h"

#include "match/aim_switch_identifer.h"
#include "match/converting_gates.h"
#include "match/gate.h"
#include "match/obstacle.h"
#include "match/switch_both_gates.h"
#include "match/switching_gate.h"
#include "platform/data/reflect.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_label.h"

// The fields that data holds, in their authored order; the run-time state that is never authored
// (the converting gates' FirstGate, SecondGate and IsConvert, the double switch's IsSwitch, the
// obstacle's AllowToChangeAnimation) starts from its default in every copy.
void RegisterGateTypes() {
    auto& r = engine::TypeRegistry::get();

    r.enumeration<Gate::Type>("Gate.Type", {{"Positive", Gate::Type::Positive},
                                            {"Negative", Gate::Type::Negative},
                                            {"Multiply", Gate::Type::Multiply}});
    r.component<Gate>("Gate")
        .field<&Gate::QuantityText>("QuantityText")
        .field<&Gate::Quantity>("Quantity")
        .count()
        .field<&Gate::type>("type")
        .method<&Gate::GateTrigger>("GateTrigger");

    using CG = ConvertingGates;
    r.enumeration<CG::Type>("ConvertingGates.Type", {{"RightPositive", CG::Type::RightPositive},
                                                     {"RightNegative", CG::Type::RightNegative},
                                                     {"LeftPositive", CG::Type::LeftPositive},
                                                     {"LeftNegative", CG::Type::LeftNegative}});
    r.enumeration<CG::AimPosition>("ConvertingGates.AimPosition", {{"Right", CG::AimPosition::Right},
                                                                   {"Center", CG::AimPosition::Center},
                                                                   {"Left", CG::AimPosition::Left}});
    r.component<CG>("ConvertingGates")
        .field<&CG::IsTutorial>("IsTutorial")
        .field<&CG::IsPlayerGate>("IsPlayerGate")
        .field<&CG::IsPositive>("IsPositive")
        .field<&CG::PositiveGate>("PositiveGate")
        .field<&CG::NegativeGate>("NegativeGate")
        .field<&CG::Aim>("Aim")
        .field<&CG::RightGatePos>("RightGatePos")
        .field<&CG::LeftGatePos>("LeftGatePos")
        .field<&CG::AimRightPos>("AimRightPos")
        .field<&CG::AimCenterPos>("AimCenterPos")
        .field<&CG::AimLeftPos>("AimLeftPos")
        .field<&CG::Hand>("Hand")
        .field<&CG::PreviousCollidedBall>("PreviousCollidedBall")
        .field<&CG::AimRenderer>("AimRenderer")
        .field<&CG::PositiveMaterial>("PositiveMaterial")
        .field<&CG::NegativeMaterial>("NegativeMaterial")
        .field<&CG::type>("type")
        .field<&CG::AimPos>("AimPos")
        .method<&CG::ChangeMaterial>("ChangeMaterial");

    using SG = SwitchingGate;
    r.enumeration<SG::Type>("SwitchingGate.Type",
                            {{"RightPositive", SG::Type::RightPositive},
                             {"RightNegative", SG::Type::RightNegative},
                             {"LeftPositive", SG::Type::LeftPositive},
                             {"LeftNegative", SG::Type::LeftNegative},
                             {"RightPositiveLeftNegative", SG::Type::RightPositiveLeftNegative},
                             {"RightNegativeLeftPositive", SG::Type::RightNegativeLeftPositive}});
    r.component<SG>("SwitchingGate")
        .field<&SG::IsPlayerGate>("IsPlayerGate")
        .field<&SG::IsPositive>("IsPositive")
        .field<&SG::GatesParent>("GatesParent")
        .field<&SG::PositiveGateCanvas>("PositiveGateCanvas")
        .field<&SG::NegativeGateCanvas>("NegativeGateCanvas")
        .field<&SG::PositiveGate>("PositiveGate")
        .field<&SG::NegativeGate>("NegativeGate")
        .field<&SG::RightGatePos>("RightGatePos")
        .field<&SG::LeftGatePos>("LeftGatePos")
        .field<&SG::type>("type");

    r.component<SwitchBothGates>("SwitchBothGates")
        .field<&SwitchBothGates::GatesParent>("GatesParent")
        .field<&SwitchBothGates::PositiveGateCanvas>("PositiveGateCanvas")
        .field<&SwitchBothGates::NegativeGateCanvas>("NegativeGateCanvas")
        .field<&SwitchBothGates::RightAim>("RightAim")
        .field<&SwitchBothGates::LeftAim>("LeftAim");

    r.component<AimSwitchIdentifer>("AimSwitchIdentifer")
        .field<&AimSwitchIdentifer::IsPositve>("IsPositve")
        .field<&AimSwitchIdentifer::IsRightAim>("IsRightAim")
        .field<&AimSwitchIdentifer::AimRenderer>("AimRenderer")
        .field<&AimSwitchIdentifer::PositiveMaterial>("PositiveMaterial")
        .field<&AimSwitchIdentifer::NegativeMaterial>("NegativeMaterial")
        .method<&AimSwitchIdentifer::ChangeMaterial>("ChangeMaterial")
        .method<&AimSwitchIdentifer::Change>("Change");

    r.component<Obstacle>("Obstacle")
        .field<&Obstacle::IsTutorial>("IsTutorial")
        .field<&Obstacle::Hand>("Hand")
        .field<&Obstacle::IsPlayerObstacle>("IsPlayerObstacle")
        .field<&Obstacle::IsPositive>("IsPositive")
        .field<&Obstacle::Quantity>("Quantity")
        .count()
        .field<&Obstacle::ObstaclePivot>("ObstaclePivot")
        .field<&Obstacle::IsTooAndFro>("IsTooAndFro")
        .field<&Obstacle::InitialX>("InitialX")
        .field<&Obstacle::InitialY>("InitialY")
        .field<&Obstacle::InitialZ>("InitialZ")
        .field<&Obstacle::FinalX>("FinalX")
        .field<&Obstacle::FinalY>("FinalY")
        .field<&Obstacle::FinalZ>("FinalZ")
        .field<&Obstacle::AnimationSpeed>("AnimationSpeed")
        .field<&Obstacle::Aim>("Aim")
        .field<&Obstacle::PositiveMaterial>("PositiveMaterial")
        .field<&Obstacle::NegativeMaterial>("NegativeMaterial")
        .field<&Obstacle::IsHammer>("IsHammer")
        .method<&Obstacle::CollisionTrigger>("CollisionTrigger");
}
