#pragma once
// The engine's maths conventions on top of GLM.
//
// World: left-handed, X right, Y up, Z forward. Angles are in degrees everywhere in this API.
// A positive turn about an axis is clockwise when looking along that axis from the origin: +90
// about Y turns forward (0,0,1) to right (1,0,0), +90 about X pitches forward down to (0,-1,0),
// +90 about Z rolls right (1,0,0) to up (0,1,0). These are exactly the numbers GLM's quaternion
// maths produces, so glm::quat and glm::vec3 are used as they are.
//
// Euler angles (x, y, z) turn about Z first, then X, then Y: Euler(e) = qY * qX * qZ. Euler
// angles read back from a rotation lie in [0, 360). Products p * q apply q in the frame already
// turned by p (Hamilton product).
//
// Nearly every file includes this header: keep it to GLM and trivial inline bodies.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::math {

inline constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 kBack{0.0f, 0.0f, -1.0f};
inline constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};
inline constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 kLeft{-1.0f, 0.0f, 0.0f};

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// Tolerance for comparing engine quantities (unit vectors, metres, degrees). Its square, 1e-10,
// is the usual "this direction is zero" threshold on squared lengths.
inline constexpr float kEpsilon = 1e-5f;

// ---- Scalars -------------------------------------------------------------------------------

// `value` limited to [lo, hi]; lo wins when lo > hi.
inline float Clamp(float value, float lo, float hi) {
    if (value < lo) return lo;
    if (value > hi) return hi;
    return value;
}
inline float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Linear blend with t clamped to [0, 1].
inline float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
// 1 for values >= 0 (zero included), -1 otherwise.
inline float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

// Where `value` lies between a and b, clamped to [0, 1]; 0 when a == b.
// a * b for two transform matrices whose last row is (0, 0, 0, 1), which the product keeps:
// the same numbers as the full product, with the multiplications by that row left out.
inline glm::mat4 AffineProduct(const glm::mat4& a, const glm::mat4& b) {
    glm::mat4 r;
    for (int c = 0; c < 3; ++c) r[c] = a[0] * b[c].x + a[1] * b[c].y + a[2] * b[c].z;
    r[3] = a[0] * b[3].x + a[1] * b[3].y + a[2] * b[3].z + a[3];
    return r;
}

float InverseLerp(float a, float b, float value);
// `t` wrapped into [0, length] (the floor-based remainder, so negative t wraps upwards).
// A length <= 0 gives 0.
float Repeat(float t, float length);
// `t` bouncing between 0 and length. A length <= 0 gives 0.
float PingPong(float t, float length);
// Shortest signed difference from `current` to `target` in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
// Blend of two angles along the shorter way round, t clamped to [0, 1]. The result is a plain
// a + delta * t and is not wrapped (it may leave [0, 360)), so a tracked angle stays continuous.
float LerpAngle(float a, float b, float t);
// `current` moved towards `target` by at most maxDelta, never past it.
float MoveTowards(float current, float target, float maxDelta);
// Like MoveTowards for angles in degrees, along the shorter way round. Returns `target` itself
// once it is within reach, otherwise an unwrapped current +/- maxDelta.
float MoveTowardsAngle(float current, float target, float maxDelta);
// Eased blend from `from` to `to`: t clamped to [0, 1], then eased by 3t^2 - 2t^3.
float SmoothStep(float from, float to, float t);
// Equal within kEpsilon, scaled up by the larger magnitude once that exceeds 1.
bool Approximately(float a, float b);

// The smoothing step used throughout the game: p + (goal - p) * clamp(rateTimesStep, 0, 1).
// Works for floats and GLM vectors; rateTimesStep >= 1 lands exactly on goal.
template <class T>
T SmoothStepTowards(T p, T goal, float rateTimesStep) {
    const float t = Clamp01(rateTimesStep);
    if (t >= 1.0f) return goal;
    return p + (goal - p) * t;
}

// ---- Vectors -------------------------------------------------------------------------------

inline float Distance(glm::vec3 a, glm::vec3 b) {
    return glm::length(b - a);
}
inline glm::vec3 LerpUnclamped(glm::vec3 a, glm::vec3 b, float t) {
    return a + (b - a) * t;
}
inline glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
// `current` moved towards `target` by at most maxDistance, never past it.
glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistance);
// `v` with its component along `normal` removed; `v` unchanged when normal is (almost) zero.
glm::vec3 ProjectOnPlane(glm::vec3 v, glm::vec3 normal);
// Unsigned angle between two directions in degrees, [0, 180]; 0 when either is (almost) zero.
float Angle(glm::vec3 from, glm::vec3 to);
// Angle(from, to), positive when turning from `from` to `to` is a positive turn about `axis`
// (e.g. forward to right about up is +90).
float SignedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis);

// ---- Rotations -----------------------------------------------------------------------------

// Rotation from Euler angles in degrees: z about Z, then x about X, then y about Y.
glm::quat Euler(float x, float y, float z);
inline glm::quat Euler(glm::vec3 degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}
// Euler angles of `q`, each in [0, 360), such that Euler(ToEuler(q)) is q as a rotation. At
// gimbal lock (x = 90 or 270) y and z turn about the same world axis; all of that turn is
// reported in y and z is 0.
glm::vec3 ToEuler(const glm::quat& q);

// Turn of `degrees` about `axis` (normalised here); identity for an (almost) zero axis.
glm::quat AngleAxis(float degrees, glm::vec3 axis);
// Rotation whose forward is along `forward` and whose up lies in the plane of forward and `up`.
// Zero forward gives identity. When forward is parallel to up (or up is zero) there is no such
// plane: the result is the shortest turn from world forward onto `forward`, so looking straight
// down is Euler(90, 0, 0).
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = kUp);
// Shortest turn taking direction `from` onto direction `to`; identity if either is zero. For
// opposite directions, which have no single shortest turn, it turns 180 degrees about the axis
// perpendicular to `from` that is closest to world up (world right when `from` is vertical).
glm::quat FromToRotation(glm::vec3 from, glm::vec3 to);

// Spherical blend along the shorter arc with t clamped to [0, 1].
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
// Spherical blend along the shorter arc; t outside [0, 1] extrapolates.
glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t);
// Normalised linear blend along the shorter arc with t clamped to [0, 1]; cheaper than Slerp,
// not constant speed.
glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t);
// `from` turned towards `to` by at most maxDegrees, never past it (negative turns away).
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
// Angle in degrees, [0, 180], of the turn taking rotation a to rotation b.
float Angle(const glm::quat& a, const glm::quat& b);
inline glm::quat Inverse(const glm::quat& q) {
    return glm::inverse(q);
}
inline glm::vec3 Rotate(const glm::quat& q, glm::vec3 v) {
    return q * v;
}

}  // namespace engine::math
