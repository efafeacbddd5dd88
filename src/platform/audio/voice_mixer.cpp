#include "platform/audio/voice_mixer.h"

#include <cmath>

namespace engine {

bool VoiceMixer::move(Voice& v, double frames) {
    v.position += frames * v.step;
    const double length = v.frames;
    if (v.position < length) return true;
    if (v.loop && length > 0) {
        v.position = std::fmod(v.position, length);
        return true;
    }
    v.position = length;
    v.finished = true;
    return false;
}

void VoiceMixer::advance(double frames) {
    for (Voice& v : voices)
        if (v.active && !v.paused && !v.finished) move(v, frames);
}

void VoiceMixer::mix(float* out, int frames) {
    for (int i = 0; i < frames * 2; ++i) out[i] = 0.f;
    if (frames <= 0) return;
    for (Voice& v : voices) {
        if (!v.active || v.paused || v.finished || v.frames == 0) continue;
        const float from = v.currentGain;
        const float delta = (v.gain - from) / static_cast<float>(frames);
        for (int i = 0; i < frames; ++i) {
            const uint32_t at = static_cast<uint32_t>(v.position);
            const float frac = static_cast<float>(v.position - at);
            uint32_t next = at + 1;
            if (next >= v.frames) next = v.loop ? 0 : at;
            const float g = from + delta * static_cast<float>(i + 1);
            const float* a = v.samples + 2 * at;
            const float* b = v.samples + 2 * next;
            out[2 * i] += g * (a[0] + (b[0] - a[0]) * frac);
            out[2 * i + 1] += g * (a[1] + (b[1] - a[1]) * frac);
            if (!move(v, 1.0)) break;
        }
        v.currentGain = v.gain;
    }
    for (int i = 0; i < frames * 2; ++i) out[i] = out[i] > 1.f ? 1.f : (out[i] < -1.f ? -1.f : out[i]);
}

}  // namespace engine
