#pragma once
// Shared pieces for the audio tests: the game's mixer layout and a constant-level clip that makes
// every gain visible in the mixed output.

#include <vector>

#include "platform/audio/audio.h"

namespace audio_test {

// Master with SFX (and SFX/Hits beneath it), UI and Music, exposing volume/sfx/ui/music.
inline engine::AssetRef<engine::AudioMixer> StandardMixer() {
    auto mixer = engine::CreateAsset<engine::AudioMixer>();
    mixer->setName("TestMixer");
    mixer->AddGroup({"Master", "", 0.f, "volume"});
    mixer->AddGroup({"SFX", "Master", 0.f, "sfx"});
    mixer->AddGroup({"UI", "Master", 0.f, "ui"});
    mixer->AddGroup({"Music", "Master", 0.f, "music"});
    mixer->AddGroup({"Hits", "SFX", 0.f, ""});
    return mixer;
}

// A clip whose every sample is `level`, `seconds` long.
inline engine::AssetRef<engine::AudioClip> ConstantClip(float seconds, float level = 1.f) {
    std::vector<float> mono(static_cast<size_t>(seconds * engine::AudioClip::kSampleRate), level);
    return engine::AudioClip::FromSamples(mono, "constant");
}

}  // namespace audio_test
