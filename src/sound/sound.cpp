#include "sound/sound.h"

#include <algorithm>

void Sound::volume(float value) {
    m_volume = std::clamp(value, kMinVolume, kMaxVolume);
}

void Sound::pitch(float value) {
    m_pitch = std::clamp(value, kMinPitch, kMaxPitch);
}
