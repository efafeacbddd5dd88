#pragma once
// One named sound of the sound list: its clip and how it plays. The source is made for it at run
// time by the sound manager (or SoundExtensions::CreateAudioSource) and is never authored.

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/data/declare.h"
#include "sound/sound_type.h"

class Sound {
public:
    static void Declare(engine::TypeBuilder<Sound>& type);

    static constexpr float kMinVolume = 0.f;
    static constexpr float kMaxVolume = 1.f;
    static constexpr float kMinPitch = 0.1f;
    static constexpr float kMaxPitch = 3.f;

    std::string name;  // lookup name, and the name of its source object
    SoundType type = SoundType::SFX;
    engine::AssetRef<engine::AudioClip> audioClip;
    bool loop = false;
    bool playRandomClip = false;  // kept for the data; nothing reads it
    bool playOnAwake = false;     // play as soon as the source is made
    float m_volume = 1.f;         // 0-1
    float m_pitch = 1.f;          // 0.1-3
    engine::Ref<engine::AudioSource> source;

    // The writes clamp to their range; they change only these numbers, not an existing source.
    float volume() const { return m_volume; }
    void volume(float value);
    float pitch() const { return m_pitch; }
    void pitch(float value);

    bool operator==(const Sound&) const = default;
};
