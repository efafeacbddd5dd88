#pragma once
// A group of idle members standing on the track. The first crowd leader that touches it recruits
// all of its members into that crowd; the group never reacts again.

#include <vector>

#include "platform/core/component.h"
#include "platform/data/declare.h"

class Collegue;

class ColleguesGroup : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<ColleguesGroup>& type);

    // The members recruited together (the player's ball removes those it kills).
    std::vector<engine::Ref<Collegue>> AllGroupsCollegues;

    // Lays the group's own children out in a spiral (child 0 stays); for authored bindings.
    void FormatCollegues();
    // Kept for authored bindings; it has no effect.
    void TriggerCollision() {}
    void OnTriggerEnter(engine::Collider& other) override;

private:
    float DistanceFator = 0.f;  // spacing factor of the spiral (units)
    float Radius = 0.f;         // angle step of the spiral (radians per figure)
};
