#include "platform/audio/register_types.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/data/reflect.h"

namespace engine {

void RegisterAudioTypes() {
    TypeRegistry::get().declare<AudioClip, AudioMixer, AudioMixerGroupSettings, AudioSource>();
}

}  // namespace engine
