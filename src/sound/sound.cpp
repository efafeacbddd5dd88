#include "sound/sound.h"

#include <algorithm>

#include "platform/data/reflect.h"

void Sound::volume(float value) {
    m_volume = std::clamp(value, kMinVolume, kMaxVolume);
}

void Sound::pitch(float value) {
    m_pitch = std::clamp(value, kMinPitch, kMaxPitch);
}

// `source` is made at run time and cannot be authored: an asset never names scene objects.
void Sound::Declare(engine::TypeBuilder<Sound>& type) {
    type.name("Sound")
        .FIELD(name)
        .FIELD(type)
        .FIELD(audioClip)
        .FIELD(loop)
        .FIELD(playRandomClip)
        .FIELD(playOnAwake)
        .FIELD(m_volume)
        .range(0, 1)
        .FIELD(m_pitch)
        .range(0.1, 3);
}
