#pragma once
// Easing curves: maps the linear progress t in [0, 1] of a tween to the eased progress. Every
// curve gives 0 at t = 0 and exactly 1 at t = 1; the Back curves leave [0, 1] on the way (OutBack
// passes the end value and settles back onto it).

#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,  // The default of every tween.
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
};

// The usual back-easing overshoot: OutBack peaks about 10 % beyond the end value.
inline constexpr float kBackOvershoot = 1.70158f;

// Eased progress of `ease` at linear progress t (t is clamped to [0, 1]).
float EaseValue(Ease ease, float t);

}  // namespace engine
