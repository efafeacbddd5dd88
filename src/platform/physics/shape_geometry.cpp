#include "platform/physics/shape_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float kMinExtent = 1e-4f;

float Extent(float value) {
    return std::max(std::fabs(value), kMinExtent);
}

glm::vec3 Axis(int axis) {
    glm::vec3 e(0.f);
    e[axis] = 1.f;
    return e;
}

// Entry of the segment o + t d (t in [0, 1]) into a sphere at the origin, for o outside it.
bool EnterSphere(glm::vec3 o, glm::vec3 d, float radius, float& t) {
    const float a = glm::dot(d, d);
    const float b = glm::dot(o, d);
    const float c = glm::dot(o, o) - radius * radius;
    const float disc = b * b - a * c;
    if (a <= 0.f || disc < 0.f) return false;
    t = (-b - std::sqrt(disc)) / a;
    return t >= 0.f && t <= 1.f;
}

bool HitBox(glm::vec3 o, glm::vec3 d, glm::vec3 half, float& fraction, glm::vec3& normal) {
    float near = -std::numeric_limits<float>::infinity();
    float far = std::numeric_limits<float>::infinity();
    int nearAxis = 0;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0.f) {
            if (std::fabs(o[i]) > half[i]) return false;
            continue;
        }
        float t1 = (-half[i] - o[i]) / d[i];
        float t2 = (half[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > near) {
            near = t1;
            nearAxis = i;
        }
        far = std::min(far, t2);
    }
    if (near > far || near < 0.f || near > 1.f) return false;  // Missed, started inside, or short.
    fraction = near;
    normal = Axis(nearAxis) * (d[nearAxis] > 0.f ? -1.f : 1.f);
    return true;
}

bool HitSphere(glm::vec3 o, glm::vec3 d, float radius, float& fraction, glm::vec3& normal) {
    if (glm::dot(o, o) < radius * radius) return false;
    if (!EnterSphere(o, d, radius, fraction)) return false;
    normal = glm::normalize(o + fraction * d);
    return true;
}

bool HitCapsule(glm::vec3 o, glm::vec3 d, float radius, float halfHeight, int axis, float& fraction,
                glm::vec3& normal) {
    const glm::vec3 e = Axis(axis);
    const float along = std::clamp(glm::dot(o, e), -halfHeight, halfHeight);
    const glm::vec3 fromAxis = o - along * e;
    if (glm::dot(fromAxis, fromAxis) < radius * radius) return false;  // Starts inside.

    // The capsule is the union of its side and its two end spheres; the segment enters the
    // union where it first enters one of them.
    bool found = false;
    float best = 2.f;
    const glm::vec3 oPerp = o - glm::dot(o, e) * e;
    const glm::vec3 dPerp = d - glm::dot(d, e) * e;
    const float a = glm::dot(dPerp, dPerp);
    if (a > 0.f) {
        const float b = glm::dot(oPerp, dPerp);
        const float c = glm::dot(oPerp, oPerp) - radius * radius;
        const float disc = b * b - a * c;
        if (disc >= 0.f) {
            const float t = (-b - std::sqrt(disc)) / a;
            if (t >= 0.f && t <= 1.f && std::fabs(glm::dot(o + t * d, e)) <= halfHeight) {
                best = t;
                found = true;
                normal = glm::normalize(oPerp + t * dPerp);
            }
        }
    }
    for (const float end : {-halfHeight, halfHeight}) {
        const glm::vec3 centre = end * e;
        float t;
        if (EnterSphere(o - centre, d, radius, t) && t < best) {
            best = t;
            found = true;
            normal = glm::normalize(o + t * d - centre);
        }
    }
    fraction = best;
    return found;
}

}  // namespace

ShapeSize MeasureShape(const ColliderShape& shape, glm::vec3 scale) {
    const glm::vec3 s = glm::abs(scale);
    ShapeSize size;
    size.kind = shape.kind;
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            const glm::vec3 half = glm::abs(shape.size * s) * 0.5f;
            size.halfExtents = {Extent(half.x), Extent(half.y), Extent(half.z)};
            break;
        }
        case ColliderShape::Kind::Sphere:
            size.radius = Extent(shape.radius * std::max({s.x, s.y, s.z}));
            break;
        case ColliderShape::Kind::Capsule: {
            // The radius scales with the larger of the two cross axes, the height with the
            // capsule's own axis; the height counts the caps.
            const int axis = shape.direction >= 0 && shape.direction <= 2 ? shape.direction : 1;
            const float cross = axis == 0   ? std::max(s.y, s.z)
                                : axis == 1 ? std::max(s.x, s.z)
                                            : std::max(s.x, s.y);
            size.axis = axis;
            size.radius = Extent(shape.radius * cross);
            size.halfHeight = std::max(std::fabs(shape.height * s[axis]) * 0.5f - size.radius, 0.f);
            break;
        }
    }
    return size;
}

bool IntersectSegment(const PlacedShape& shape, glm::vec3 from, glm::vec3 to, float& fraction,
                      glm::vec3& normal) {
    // Work in the shape's own frame, centred on it, which also keeps precision far from the origin.
    const glm::quat toLocal = glm::inverse(shape.rotation);
    const glm::vec3 o = toLocal * (from - shape.position);
    const glm::vec3 d = toLocal * (to - from);
    glm::vec3 localNormal;
    bool hit = false;
    switch (shape.size.kind) {
        case ColliderShape::Kind::Box:
            hit = HitBox(o, d, shape.size.halfExtents, fraction, localNormal);
            break;
        case ColliderShape::Kind::Sphere:
            hit = HitSphere(o, d, shape.size.radius, fraction, localNormal);
            break;
        case ColliderShape::Kind::Capsule:
            hit = HitCapsule(o, d, shape.size.radius, shape.size.halfHeight, shape.size.axis, fraction,
                             localNormal);
            break;
    }
    if (hit) normal = shape.rotation * localNormal;
    return hit;
}

}  // namespace engine
