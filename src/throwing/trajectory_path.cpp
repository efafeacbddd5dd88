// The launcher's predicted path: the launch that reaches the target, the row of dots along its
// parabola and the segment tests that cut the row at the first contact.
#include <algorithm>
#include <cmath>

#include "platform/core/math.h"
#include "platform/physics/physics.h"
#include "throwing/ball.h"
#include "throwing/trajectory.h"
#include "throwing/trajectory_dot_pool.h"

Trajectory::LaunchData Trajectory::CalculateLaunchData() const {
    const glm::vec3 launcher = transform().position();
    const glm::vec3 aim = target->position();
    const float h = hieght;
    const float g = gravity;
    const float dY = aim.y - launcher.y;
    const glm::vec3 dXZ(aim.x - launcher.x, 0.f, aim.z - launcher.z);
    // Rise to the apex, then fall from it to the target's height.
    const float time = std::sqrt(-2.f * h / g) + std::sqrt(2.f * (dY - h) / g);
    const float vUp = std::sqrt(-2.f * g * h);
    const float s = g >= 0.f ? -1.f : 1.f;
    return LaunchData(dXZ / time + engine::math::kUp * vUp * s, time);
}

void Trajectory::DrawPath() {
    const LaunchData data = CalculateLaunchData();
    const int n = numPoints;
    pointsPool->DeActiveALl();
    if (!canDraw) {
        Show(target, false);
        Show(targetOnHit, false);
        return;
    }

    const glm::vec3 launcher = transform().position();
    bool cut = false;
    for (int i = 0; i < n; ++i) {
        const float t = data.timeToTarget * (static_cast<float>(i) / static_cast<float>(n));
        const glm::vec3 p = launcher + data.initVel * t + engine::math::kUp * gravity * (t * t) / 2.f;
        Points* dot = pointsPool->GetItem();
        // A pool smaller than the path ends the row early rather than failing.
        if (dot == nullptr) break;
        if (i >= 1 && DrawRaycast(PreviousPoint->transform().position(), p)) {
            dot->gameObject().SetActive(false);
            const auto found = std::find(points.begin(), points.end(), engine::Ref<Points>(dot));
            for (auto rest = found; rest != points.end() && rest - points.begin() < n; ++rest)
                if (Points* later = rest->get()) later->gameObject().SetActive(false);
            cut = true;
            break;
        }
        dot->gameObject().SetActive(true);
        dot->transform().setPosition(p);
        PreviousPoint = &dot->gameObject();
    }
    Show(target, !cut);
    Show(targetOnHit, cut);
}

bool Trajectory::DrawRaycast(glm::vec3 previous, glm::vec3 current) {
    if (!engine::Physics::Linecast(previous, current, rayMask, hit)) {
        IsOpponentDetect = false;
        return false;
    }
    targetOnHit->setPosition(hit.point);
    targetOnHit->setRotation(engine::math::LookRotation(engine::math::kForward));
    engine::GameObject* contact = hit.gameObject();
    IsOpponentDetect = contact != nullptr && contact->layer() == kOpponentLayer;
    if (IsOpponentDetect) {
        if (Ball* waiting = projectile ? projectile->GetComponent<Ball>() : nullptr)
            waiting->target = hit.transform();
    }
    return true;
}
