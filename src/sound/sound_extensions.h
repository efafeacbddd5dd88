#pragma once
// One-off audio sources. Each new source object is a fresh object carrying only an AudioSource,
// made as a child of the given transform at its origin (neutral local position, rotation and
// scale). The typed forms route the source through the first sound manager in the loaded scenes;
// without one the source plays straight to the output.

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/transform.h"
#include "sound/sound.h"
#include "sound/sound_type.h"

struct SoundExtensions {
    // Makes a source object named `sound.name` under `parent` and stores it in `sound.source`.
    static void CreateAudioSource(Sound& sound, engine::Transform& parent);
    static engine::AudioSource* CreateAudioSource(const std::string& name, engine::Transform& parent);
    static engine::AudioSource* CreateAudioSource(const std::string& name, engine::Transform& parent,
                                                  SoundType type);
    static engine::AudioSource* CreateAudioSource(const std::string& name,
                                                  const engine::AssetRef<engine::AudioClip>& clip,
                                                  engine::Transform& parent);

    // A source named after the clip under `position`, with the clip set, already playing.
    static engine::AudioSource* Play(const engine::AssetRef<engine::AudioClip>& clip,
                                     engine::Transform& position);
    static engine::AudioSource* Play(const engine::AssetRef<engine::AudioClip>& clip, SoundType type,
                                     engine::Transform& position);
    // As Play, and the source object is destroyed the clip's length in seconds later.
    static void PlayOnShot(const engine::AssetRef<engine::AudioClip>& clip, engine::Transform& position);
};
