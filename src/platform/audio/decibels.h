#pragma once
// Decibels and linear gain, as the mixer uses them.
//
//   gain = 10^(dB / 20)   for dB > -80
//   gain = 0              for dB <= -80 (-80 dB is the mixer's "off", not merely quiet)
//
// So 0 dB is full level (gain 1), -6 dB about half amplitude (0.501), -20 dB a tenth. Levels above
// 0 dB boost, up to kMaxDecibels.

namespace engine {

inline constexpr float kSilentDecibels = -80.f;
inline constexpr float kMaxDecibels = 20.f;

// Linear amplitude factor for a level in decibels (see above). NaN reads as silent.
float DecibelsToGain(float decibels);
// The inverse; gains of 0 or less (and tiny ones) give kSilentDecibels.
float GainToDecibels(float gain);

}  // namespace engine
