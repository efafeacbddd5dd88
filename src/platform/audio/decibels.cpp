#include "platform/audio/decibels.h"

#include <cmath>

namespace engine {

float DecibelsToGain(float decibels) {
    if (!(decibels > kSilentDecibels)) return 0.f;  // also NaN
    if (decibels > kMaxDecibels) decibels = kMaxDecibels;
    return std::pow(10.f, decibels / 20.f);
}

float GainToDecibels(float gain) {
    if (!(gain > 0.f)) return kSilentDecibels;
    const float db = 20.f * std::log10(gain);
    return db < kSilentDecibels ? kSilentDecibels : (db > kMaxDecibels ? kMaxDecibels : db);
}

}  // namespace engine
