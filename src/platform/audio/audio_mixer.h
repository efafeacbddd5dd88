#pragma once
// The audio mixer: a tree of groups, each attenuating everything routed to it, and named
// parameters in decibels that drive the group levels at run time.
//
// A mixer asset lists its groups; each names its parent (none for the root) and may expose its
// level under a parameter name:
//   { "groups": [
//       { "name": "Master", "volume": 0, "exposedAs": "volume" },
//       { "name": "SFX", "parent": "Master", "volume": 0, "exposedAs": "sfx" },
//       { "name": "UI", "parent": "Master", "volume": 0, "exposedAs": "ui" },
//       { "name": "Music", "parent": "Master", "volume": -6, "exposedAs": "music" } ] }
// A group's path is its chain of names from the root, "Master/SFX". FindMatchingGroups(sub)
// returns, in list order, the groups whose path contains `sub` as whole segments: "SFX" matches
// "Master/SFX" and "Master/SFX/Hits", not "Master/SFXLoud". Matching is case-sensitive.
//
// A source routed to a group plays at source volume x the gain of its group x the gain of every
// ancestor, each gain being DecibelsToGain(level) (decibels.h). Group names must be unique.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/asset.h"
#include "platform/data/declare.h"

namespace engine {

class AudioMixer;

// One authored group (a record in the mixer asset).
struct AudioMixerGroupSettings {
    std::string name;       // unique within the mixer
    std::string parent;     // name of the parent group; empty for the root
    float volume = 0.f;     // authored level, dB
    std::string exposedAs;  // parameter name that sets `volume` at run time; empty for none
    static void Declare(TypeBuilder<AudioMixerGroupSettings>& type);
};

// The run-time group table a mixer shares with its group handles.
struct AudioMixerGroupTable;

// A handle to one group of a mixer. It shares the mixer's group table, so it can never dangle:
// once the mixer is gone the group keeps its last level. A default-constructed handle names no
// group (a source routed to it skips the mixer).
class AudioMixerGroup {
public:
    AudioMixerGroup() = default;
    explicit operator bool() const { return table_ != nullptr; }
    bool operator==(const AudioMixerGroup&) const = default;

    const std::string& name() const;
    const std::string& path() const;
    // The mixer the group belongs to; null once that mixer is gone.
    AudioMixer* audioMixer() const;
    // Linear gain of this group times that of every ancestor; 1 for the null handle.
    float gain() const;

private:
    friend class AudioMixer;
    AudioMixerGroup(std::shared_ptr<const AudioMixerGroupTable> table, int index)
        : table_(std::move(table)), index_(index) {}
    std::shared_ptr<const AudioMixerGroupTable> table_;
    int index_ = -1;
};

class AudioMixer : public Asset {
public:
    static void Declare(TypeBuilder<AudioMixer>& type);

    AudioMixer();
    ~AudioMixer() override;

    // --- Authored -----------------------------------------------------------------------
    std::vector<AudioMixerGroupSettings> groups;

    // Builds the group tree from `groups` (levels back to their authored values). Problems
    // (duplicate or missing names, unknown parents, cycles) are logged naming the asset, the
    // group and the field; such a group hangs from the root instead.
    void OnEnable() override;
    // Appends a group and rebuilds (mixers made in code).
    void AddGroup(AudioMixerGroupSettings group);

    // Groups whose path contains `subPath` as whole segments, in list order (see above).
    std::vector<AudioMixerGroup> FindMatchingGroups(std::string_view subPath) const;

    // Sets an exposed parameter (dB, clamped to [-80, kMaxDecibels]). False, changing nothing,
    // when no group exposes `name` or `decibels` is not a number.
    bool SetFloat(std::string_view name, float decibels);
    // Reads an exposed parameter; false when no group exposes `name`.
    bool GetFloat(std::string_view name, float& decibels) const;

    // Run-time groups by index (the order of `groups`): level (dB), gain including ancestors,
    // path.
    int groupCount() const;
    float groupLevel(int index) const;
    float groupGain(int index) const;
    const std::string& groupPath(int index) const;

private:
    void rebuild();
    void problem(size_t group, std::string_view field, const std::string& text) const;

    std::shared_ptr<AudioMixerGroupTable> table_;
};

}  // namespace engine
