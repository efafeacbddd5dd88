/*
 * Computes the eased progress for a tween: the input is clamped once, then one closed-form
 * polynomial or sine formula per curve is evaluated. Nothing is stored, so a call depends on its
 * two arguments alone.
 */
#include "platform/tween/ease.h"

#include <cmath>

#include "platform/core/math.h"

namespace engine {

namespace {

constexpr float kHalfPi = math::kPi * 0.5f;

float inBack(float t) {
    constexpr float s = kBackOvershoot;
    return t * t * ((s + 1.f) * t - s);
}

}  // namespace

float EaseValue(Ease ease, float t) {
    t = math::Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            // The rounded kHalfPi need not give a cosine of exactly 0, so the end is returned as a
            // literal 1. TweenSystem::applyAt compares with 1.f to write the end value exactly.
            return t >= 1.f ? 1.f : 1.f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return t >= 1.f ? 1.f : std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return t >= 1.f ? 1.f : -0.5f * (std::cos(math::kPi * t) - 1.f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.f;
            return u * u * u + 1.f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.f * t * t * t;
            // Shifts the second half to u in [-1, 0]. At t = 0.75, u is -0.5 and the result
            // 0.9375; at t = 0.5 both halves give 0.5.
            const float u = 2.f * t - 2.f;
            return 0.5f * u * u * u + 1.f;
        }
        case Ease::InBack:
            return inBack(t);
        case Ease::OutBack: {
            // Penner's back-out: (t-1)^2 ((s+1)(t-1) + s) + 1.
            constexpr float s = kBackOvershoot;
            const float u = t - 1.f;
            return u * u * ((s + 1.f) * u + s) + 1.f;
        }
        case Ease::InOutBack: {
            // The larger factor offsets the halving of each side: at t = 0.25 the curve dips to
            // about -0.1.
            constexpr float s = kBackOvershoot * 1.525f;
            if (t < 0.5f) {
                const float u = 2.f * t;
                return 0.5f * (u * u * ((s + 1.f) * u - s));
            }
            const float u = 2.f * t - 2.f;
            return 0.5f * (u * u * ((s + 1.f) * u + s) + 2.f);
        }
    }
    return t;
}

}  // namespace engine
