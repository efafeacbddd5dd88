#include "presentation/align_to_ground.h"

#include <glm/geometric.hpp>

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/data/reflect.h"
#include "platform/physics/physics.h"

namespace {

void CastDown(glm::vec3 from, int mask, engine::RaycastHit& into) {
    engine::Physics::Raycast(from, engine::math::kDown, engine::Physics::kInfinity, mask, into);
}

}  // namespace

void AlignToGround::Update() {
    if (!OnDemand) AlignGround();
}

void AlignToGround::AlignGround() {
    // A corner left unset in the level data would otherwise be a null dereference every frame.
    if (!backLeft || !backRight || !frontLeft || !frontRight) {
        if (!reportedMissingCorner)
            engine::Log::Error("AlignToGround on \"" + gameObject().name() +
                               "\": a corner transform is not set");
        reportedMissingCorner = true;
        return;
    }
    const glm::vec3 raise = engine::math::kUp;
    CastDown(backLeft->position() + raise, groundMask, lr);
    CastDown(backRight->position() + raise, groundMask, rr);
    CastDown(frontLeft->position() + raise, groundMask, lf);
    CastDown(frontRight->position() + raise, groundMask, rf);

    // Area vector of the quadrilateral back-right -> back-left -> front-left -> front-right; the
    // shift by U cancels over the closed loop.
    const glm::vec3 U = engine::math::kUp;
    const glm::vec3 n = glm::cross(rr.point - U, lr.point - U) + glm::cross(lr.point - U, lf.point - U) +
                        glm::cross(lf.point - U, rf.point - U) + glm::cross(rf.point - U, rr.point - U);
    const float length = glm::length(n);
    upDir = length > 0.00001f ? n / length : glm::vec3(0.f);

    // Setting the up direction drops any earlier turn about the vertical.
    transform().setRotation(engine::math::FromToRotation(engine::math::kUp, upDir));

    if (engine::Physics::Raycast(transform().position(), engine::math::kDown, engine::Physics::kInfinity,
                                 groundMask, hit))
        transform().setPosition(hit.point);
}

void AlignToGround::Declare(engine::TypeBuilder<AlignToGround>& type) {
    type.name("AlignToGround")
        .FIELD(OnDemand)
        .FIELD(groundMask)
        .FIELD(backLeft)
        .FIELD(backRight)
        .FIELD(frontLeft)
        .FIELD(frontRight)
        .METHOD(AlignGround);
}
