#include "platform/core/math.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Rotation maths runs in double internally: it costs little and keeps round trips through Euler
// angles and the near-degenerate cases (gimbal lock, nearly opposite directions) accurate to
// float precision.

namespace engine::math {
namespace {

constexpr double kDeg2RadD = 3.14159265358979323846 / 180.0;
constexpr double kRad2DegD = 180.0 / 3.14159265358979323846;

// Squared length below which a direction counts as zero.
constexpr double kZeroLengthSq = double(kEpsilon) * double(kEpsilon);

// Cosine of the pitch below which ToEuler treats the rotation as gimbal-locked. The resulting
// error is at most this many radians of turn (about 0.006 degrees).
constexpr double kGimbalCos = 1e-4;

glm::dquat ToDouble(const glm::quat& q) {
    return glm::dquat(q.w, q.x, q.y, q.z);
}
glm::quat ToFloat(const glm::dquat& q) {
    return glm::quat(float(q.w), float(q.x), float(q.y), float(q.z));
}

// Unit quaternion, or identity for a zero (invalid) one.
glm::dquat Normalised(const glm::quat& q) {
    const glm::dquat d = ToDouble(q);
    const double len = glm::length(d);
    if (!(len > 0.0)) return glm::dquat(1.0, 0.0, 0.0, 0.0);
    return d / len;
}

// Degrees in double wrapped to a float in [0, 360).
float Wrap360(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r < 0.0) r += 360.0;
    float f = float(r);
    if (f >= 360.0f || f == 0.0f) f = 0.0f;  // rounding up to 360, and -0
    return f;
}

glm::dquat ShortestTurn(const glm::dvec3& from, const glm::dvec3& to) {
    const double d = glm::dot(from, to);
    if (1.0 + d < 1e-12) {
        // Opposite: no unique shortest turn. Turn half way round about the axis perpendicular
        // to `from` that is closest to world up, so a horizontal reversal is a plain yaw.
        glm::dvec3 axis = glm::dvec3(kUp) - from * glm::dot(from, glm::dvec3(kUp));
        if (glm::dot(axis, axis) < kZeroLengthSq) axis = glm::dvec3(kRight);
        axis = glm::normalize(axis);
        return glm::dquat(0.0, axis.x, axis.y, axis.z);
    }
    // The half-way quaternion (1 + cos, sin * axis), normalised.
    const glm::dvec3 c = glm::cross(from, to);
    return glm::normalize(glm::dquat(1.0 + d, c.x, c.y, c.z));
}

}  // namespace

// ---- Scalars -------------------------------------------------------------------------------

float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float Repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    const float r = t - std::floor(t / length) * length;
    // Rounding can land a hair outside [0, length); both ends mean 0.
    if (r < 0.0f || r >= length) return 0.0f;
    return r;
}

float PingPong(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    return length - std::fabs(Repeat(t, 2.0f * length) - length);
}

float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return to * t + from * (1.0f - t);  // exact at both ends
}

bool Approximately(float a, float b) {
    const float scale = std::max({1.0f, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= kEpsilon * scale;
}

// ---- Vectors -------------------------------------------------------------------------------

glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistance) {
    const glm::vec3 d = target - current;
    const float distSq = glm::dot(d, d);
    if (distSq == 0.0f || (maxDistance >= 0.0f && distSq <= maxDistance * maxDistance)) return target;
    return current + d * (maxDistance / std::sqrt(distSq));
}

glm::vec3 ProjectOnPlane(glm::vec3 v, glm::vec3 normal) {
    const float nSq = glm::dot(normal, normal);
    if (nSq < std::numeric_limits<float>::min()) return v;
    return v - normal * (glm::dot(v, normal) / nSq);
}

float Angle(glm::vec3 from, glm::vec3 to) {
    const glm::dvec3 a(from), b(to);
    // atan2 of |cross| and dot is accurate at every angle (acos is not near 0 and 180) and is 0
    // when either vector is zero.
    return float(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)) * kRad2DegD);
}

float SignedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis) {
    return Angle(from, to) * Sign(glm::dot(axis, glm::cross(from, to)));
}

// ---- Rotations -----------------------------------------------------------------------------

glm::quat Euler(float x, float y, float z) {
    const double hx = double(x) * 0.5 * kDeg2RadD;
    const double hy = double(y) * 0.5 * kDeg2RadD;
    const double hz = double(z) * 0.5 * kDeg2RadD;
    const glm::dquat qx(std::cos(hx), std::sin(hx), 0.0, 0.0);
    const glm::dquat qy(std::cos(hy), 0.0, std::sin(hy), 0.0);
    const glm::dquat qz(std::cos(hz), 0.0, 0.0, std::sin(hz));
    return ToFloat(qy * qx * qz);
}

glm::vec3 ToEuler(const glm::quat& quat) {
    const glm::dquat q = Normalised(quat);
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    // Entries of the rotation matrix R = Ry * Rx * Rz (row, column), where
    //   R[1][2] = -sin(ax), R[0][2] = sin(ay) cos(ax), R[2][2] = cos(ay) cos(ax),
    //   R[1][0] = cos(ax) sin(az), R[1][1] = cos(ax) cos(az).
    const double r00 = 1.0 - 2.0 * (y * y + z * z);
    const double r02 = 2.0 * (x * z + w * y);
    const double r10 = 2.0 * (x * y + w * z);
    const double r11 = 1.0 - 2.0 * (x * x + z * z);
    const double r12 = 2.0 * (y * z - w * x);
    const double r20 = 2.0 * (x * z - w * y);
    const double r22 = 1.0 - 2.0 * (x * x + y * y);

    const double sinX = -r12;
    const double cosX = std::hypot(r10, r11);
    if (cosX < kGimbalCos) {
        // Pitch straight up or down: yaw and roll turn about the same axis. With roll 0,
        // R[0][0] = cos(ay) and R[2][0] = -sin(ay) for either sign of the pitch.
        const double ax = sinX > 0.0 ? 90.0 : -90.0;
        const double ay = std::atan2(-r20, r00) * kRad2DegD;
        return {Wrap360(ax), Wrap360(ay), 0.0f};
    }
    const double ax = std::atan2(sinX, cosX) * kRad2DegD;
    const double ay = std::atan2(r02, r22) * kRad2DegD;
    const double az = std::atan2(r10, r11) * kRad2DegD;
    return {Wrap360(ax), Wrap360(ay), Wrap360(az)};
}

glm::quat AngleAxis(float degrees, glm::vec3 axis) {
    const glm::dvec3 a(axis);
    const double lenSq = glm::dot(a, a);
    if (!(lenSq > 0.0)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return ToFloat(glm::angleAxis(double(degrees) * kDeg2RadD, a / std::sqrt(lenSq)));
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    glm::dvec3 f(forward);
    const double fLenSq = glm::dot(f, f);
    if (!(fLenSq > 0.0)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    f /= std::sqrt(fLenSq);

    glm::dvec3 u(up);
    const double uLenSq = glm::dot(u, u);
    glm::dvec3 right(0.0);
    if (uLenSq > 0.0) right = glm::cross(u / std::sqrt(uLenSq), f);
    // |right| is the sine of the angle between up and forward.
    if (glm::dot(right, right) < kZeroLengthSq) return ToFloat(ShortestTurn(glm::dvec3(kForward), f));

    right = glm::normalize(right);
    const glm::dvec3 trueUp = glm::cross(f, right);
    // Columns are where the rotation sends right, up and forward.
    return ToFloat(glm::normalize(glm::quat_cast(glm::dmat3(right, trueUp, f))));
}

glm::quat FromToRotation(glm::vec3 from, glm::vec3 to) {
    glm::dvec3 a(from), b(to);
    const double aLenSq = glm::dot(a, a), bLenSq = glm::dot(b, b);
    if (!(aLenSq > 0.0) || !(bLenSq > 0.0)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return ToFloat(ShortestTurn(a / std::sqrt(aLenSq), b / std::sqrt(bLenSq)));
}

glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t) {
    const glm::dquat qa = Normalised(a);
    glm::dquat qb = Normalised(b);
    // q and -q are the same rotation; pick the sign of b that is nearer a, i.e. the shorter arc.
    if (glm::dot(qa, qb) < 0.0) qb = -qb;
    // Angle between the two as 4D unit vectors, accurate also when they are very close.
    const double theta = 2.0 * std::atan2(glm::length(qa - qb), glm::length(qa + qb));
    const double s = std::sin(theta);
    glm::dquat r;
    if (s < 1e-9) {
        r = qa + (qb - qa) * double(t);
    } else {
        r = qa * (std::sin((1.0 - t) * theta) / s) + qb * (std::sin(t * theta) / s);
    }
    return ToFloat(glm::normalize(r));
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
    // The ends are returned as given, so a step of 0 leaves a rotation untouched and a step of
    // 1 or more lands exactly on the goal.
    if (t <= 0.0f) return a;
    if (t >= 1.0f) return b;
    return SlerpUnclamped(a, b, t);
}

glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) {
    if (t <= 0.0f) return a;
    if (t >= 1.0f) return b;
    const glm::dquat qa = Normalised(a);
    glm::dquat qb = Normalised(b);
    if (glm::dot(qa, qb) < 0.0) qb = -qb;
    return ToFloat(glm::normalize(qa + (qb - qa) * double(t)));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f || maxDegrees >= angle) return to;
    return SlerpUnclamped(from, to, maxDegrees / angle);
}

float Angle(const glm::quat& a, const glm::quat& b) {
    // The turn from a to b is conj(a) * b; its angle is 2 atan2(|xyz|, |w|).
    const glm::dquat r = glm::conjugate(Normalised(a)) * Normalised(b);
    const double half = std::atan2(glm::length(glm::dvec3(r.x, r.y, r.z)), std::fabs(r.w));
    return float(2.0 * half * kRad2DegD);
}

}  // namespace engine::math
