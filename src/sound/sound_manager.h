#pragma once
// The scene's named-sound player. When created it gives every sound of its settings its own
// source under this object, routed to the sound's mixer group; afterwards sounds are played,
// stopped, registered and removed by name (the by-name operations can be bound to UI events).

#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/data/declare.h"
#include "sound/sound.h"
#include "sound/sound_settings.h"
#include "sound/sound_type.h"

class SoundManager : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<SoundManager>& type);

    engine::AssetRef<SoundSettings> Settings;

    void Awake() override;

    // Makes the sound's source as start-up does, then appends the sound to the list.
    void Register(Sound sound);
    // Lists an existing source under `soundName`: clip, loop and play-on-awake are taken from
    // the source, volume and pitch of the new sound are 1, and the source is routed to the group
    // of `type` (its own volume and pitch stay as they are).
    void Register(std::string soundName, engine::AudioSource* source, SoundType type);
    // Removes the first sound of that name from the list; its source object stays in the scene.
    void Unregister(const std::string& soundName);

    // Start the first sound of that name; warn "Sound: <name> not found!" when there is none.
    void Play(const std::string& nameOfSound);
    // The same, then moves its source object to the world `position`.
    void Play(const std::string& nameOfSound, glm::vec3 position);
    // Stops the first sound of that name if it is playing; the same warning when there is none.
    void Stop(const std::string& nameOfSound);

    void SetMute(bool value);
    engine::AudioMixerGroup SourceOutputAudioMixerGroup(SoundType type) const;

private:
    // The sound's live source, or null with the warning logged when no sound has that name.
    engine::AudioSource* findSource(std::string_view nameOfSound);
};
