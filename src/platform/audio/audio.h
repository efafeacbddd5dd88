#pragma once
// Audio: clips, sources, a mixer with groups, and the system that plays them.
//
// Model. An AudioClip asset holds samples in the one output format (48 kHz stereo float), loaded
// from a WAV file or synthesised from a short definition in data. An AudioSource component plays
// a clip, and one-shots on top, routed to an AudioMixerGroup. The AudioMixer asset is a tree of
// groups whose levels are in decibels (-80 silent, 0 full, see decibels.h); exposed parameters
// ("volume", "sfx", ...) set those levels at run time, and a source's gain is its volume times
// the gain of its group and of every ancestor. The AudioSystem, a frame-loop System, hands the
// sources' state to a fixed table of voices once per frame and mixes them in the device callback,
// or, headless, advances them on the frame's unscaled time. Nothing in the callback allocates.

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/decibels.h"
