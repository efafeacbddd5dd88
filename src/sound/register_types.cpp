#include "sound/register_types.h"

#include <string>

#include "platform/data/reflect.h"
#include "sound/sound.h"
#include "sound/sound_manager.h"
#include "sound/sound_settings.h"
#include "sound/sound_type.h"

void RegisterSoundTypes() {
    auto& r = engine::TypeRegistry::get();

    r.enumeration<SoundType>("SoundType",
                             {{"SFX", SoundType::SFX}, {"UI", SoundType::UI}, {"Music", SoundType::Music}});

    // `source` is made at run time and cannot be authored: an asset never names scene objects.
    r.record<Sound>("Sound")
        .field<&Sound::name>("name")
        .field<&Sound::type>("type")
        .field<&Sound::audioClip>("audioClip")
        .field<&Sound::loop>("loop")
        .field<&Sound::playRandomClip>("playRandomClip")
        .field<&Sound::playOnAwake>("playOnAwake")
        .field<&Sound::m_volume>("m_volume")
        .range(0, 1)
        .field<&Sound::m_pitch>("m_pitch")
        .range(0.1, 3);

    r.asset<SoundSettings>("SoundSettings", {"Vornex/Sound System/Sound Settings", "New Sound Settings", 0})
        .field<&SoundSettings::audioMixer>("audioMixer")
        .field<&SoundSettings::masterVolume>("masterVolume")
        .range(0, 1)
        .field<&SoundSettings::sfxVolume>("sfxVolume")
        .range(0, 1)
        .field<&SoundSettings::uiVolume>("uiVolume")
        .range(0, 1)
        .field<&SoundSettings::musicVolume>("musicVolume")
        .range(0, 1)
        .field<&SoundSettings::mute>("mute")
        .field<&SoundSettings::Sounds>("Sounds");

    using NamedCall = void (SoundManager::*)(const std::string&);
    r.component<SoundManager>("SoundManager")
        .field<&SoundManager::Settings>("Settings")
        .method<static_cast<NamedCall>(&SoundManager::Play)>("Play")
        .method<static_cast<NamedCall>(&SoundManager::Stop)>("Stop")
        .method<&SoundManager::Unregister>("Unregister")
        .method<&SoundManager::SetMute>("SetMute");
}
