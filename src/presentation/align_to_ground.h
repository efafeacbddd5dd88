#pragma once
// Keeps an object standing on uneven ground: tilts it to the ground under four corner points and
// drops it onto the ground below it, every frame or, with OnDemand, only when AlignGround is
// called.

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/data/declare.h"
#include "platform/physics/raycast_hit.h"

class AlignToGround : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<AlignToGround>& type);

    bool OnDemand = false;
    int groundMask = 0;  // layer mask of the ground
    engine::Ref<engine::Transform> backLeft;
    engine::Ref<engine::Transform> backRight;
    engine::Ref<engine::Transform> frontLeft;
    engine::Ref<engine::Transform> frontRight;

    // One alignment; bindable for on-demand use. Without all four corners it does nothing (the
    // first such call logs an error).
    void AlignGround();

    void Update() override;

    // The ground normal found by the last alignment, (0, 0, 0) when the corners' hits span no
    // area.
    glm::vec3 groundNormal() const { return upDir; }

private:
    // Ground hits under back-left, back-right, front-left and front-right. A corner whose ray
    // misses keeps an empty hit at (0, 0, 0), which still enters the normal.
    engine::RaycastHit lr, rr, lf, rf;
    engine::RaycastHit hit;  // under the object itself
    glm::vec3 upDir{0.f};
    bool reportedMissingCorner = false;
};
