#include "platform/audio/register_types.h"

#include "platform/audio/audio.h"
#include "platform/data/reflect.h"

namespace engine {

void RegisterAudioTypes() {
    TypeRegistry& r = TypeRegistry::get();
    r.enumeration<Waveform>("Waveform", {{"Sine", Waveform::Sine},
                                         {"Square", Waveform::Square},
                                         {"Triangle", Waveform::Triangle},
                                         {"Saw", Waveform::Saw}});
    r.asset<AudioClip>("AudioClip", AssetMenu{"Audio/Audio Clip", "New Audio Clip", 0})
        .field<&AudioClip::file>("file")
        .field<&AudioClip::waveform>("waveform")
        .field<&AudioClip::frequency>("frequency")
        .field<&AudioClip::duration>("duration")
        .field<&AudioClip::amplitude>("amplitude")
        .field<&AudioClip::noise>("noise")
        .field<&AudioClip::attack>("attack")
        .field<&AudioClip::decay>("decay")
        .field<&AudioClip::sustain>("sustain")
        .field<&AudioClip::release>("release");
    r.record<AudioMixerGroupSettings>("AudioMixerGroup")
        .field<&AudioMixerGroupSettings::name>("name")
        .field<&AudioMixerGroupSettings::parent>("parent")
        .field<&AudioMixerGroupSettings::volume>("volume")
        .range(kSilentDecibels, 0)
        .field<&AudioMixerGroupSettings::exposedAs>("exposedAs");
    r.asset<AudioMixer>("AudioMixer", AssetMenu{"Audio/Audio Mixer", "New Audio Mixer", 0})
        .field<&AudioMixer::groups>("groups");
    r.component<AudioSource>("AudioSource")
        .field<&AudioSource::clip>("clip")
        .field<&AudioSource::volume>("volume")
        .range(0, 1)
        .field<&AudioSource::pitch>("pitch")
        .field<&AudioSource::loop>("loop")
        .field<&AudioSource::playOnAwake>("playOnAwake")
        .field<&AudioSource::mute>("mute")
        .method<&AudioSource::Play>("Play")
        .method<&AudioSource::Stop>("Stop")
        .method<&AudioSource::Pause>("Pause")
        .method<&AudioSource::UnPause>("UnPause");
}

}  // namespace engine
