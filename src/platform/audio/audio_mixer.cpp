/*
 * Resolves a list of named groups into a tree and answers level, gain and path queries on it.
 * AudioMixer::rebuild turns the authored list into a table of parent indices, and SetFloat then
 * changes levels in that table without touching the authored values. Handles share the table and
 * hold an index into it, so they see level changes at once and outlive the mixer. Gains are not
 * cached: each query walks up the parents.
 */
#include "platform/audio/audio_mixer.h"

#include <cmath>

#include "platform/audio/decibels.h"
#include "platform/core/log.h"
#include "platform/data/asset_paths.h"
#include "platform/data/data_errors.h"
#include "platform/data/reflect.h"

namespace engine {

// Groups stand in the order of the authored list, and parent is an index into the same vector, -1
// at the top of a tree.
struct AudioMixerGroupTable {
    struct Group {
        int parent = -1;
        float level = 0.f;  // dB
        std::string name;
        std::string path;
        std::string exposedAs;
    };
    std::vector<Group> groups;
    AudioMixer* owner = nullptr;  // cleared when the mixer goes

    bool valid(int index) const { return index >= 0 && index < static_cast<int>(groups.size()); }
    // Multiplies the linear gains from the group up to its top. An invalid index gives 1, and the
    // hop limit ends the walk even if the parents formed a loop.
    float gain(int index) const {
        float gain = 1.f;
        for (size_t hops = 0; valid(index) && hops <= groups.size(); ++hops) {
            gain *= DecibelsToGain(groups[index].level);
            index = groups[index].parent;
        }
        return gain;
    }
    // The empty check keeps an empty name from matching groups that expose nothing.
    int exposed(std::string_view name) const {
        for (size_t i = 0; i < groups.size(); ++i)
            if (!groups[i].exposedAs.empty() && groups[i].exposedAs == name) return static_cast<int>(i);
        return -1;
    }
};

namespace {

// Gives the accessors that return references something lasting to refer to when there is no group.
const std::string kEmpty;

// NaN fails both comparisons and comes back unchanged, so callers deal with it first.
float clampLevel(float db) {
    return db < kSilentDecibels ? kSilentDecibels : (db > kMaxDecibels ? kMaxDecibels : db);
}

// True when `sub` appears in `path` as a run of whole '/'-separated segments.
bool matchesSegments(std::string_view path, std::string_view sub) {
    if (sub.empty()) return false;
    // Searching on from at + 1 matters when an early hit is only part of a segment. For "SFX" in
    // "Master/SFXLoud/SFX", the hit at 7 is followed by 'L' and rejected, and the one at 15 ends
    // the path and matches.
    for (size_t at = path.find(sub); at != std::string_view::npos; at = path.find(sub, at + 1)) {
        const size_t end = at + sub.size();
        const bool startsSegment = at == 0 || path[at - 1] == '/';
        const bool endsSegment = end == path.size() || path[end] == '/';
        if (startsSegment && endsSegment) return true;
    }
    return false;
}

}  // namespace

// The reference points into the shared table, so it lasts only until the mixer rebuilds or the
// table goes.
const std::string& AudioMixerGroup::name() const {
    return table_ && table_->valid(index_) ? table_->groups[index_].name : kEmpty;
}
const std::string& AudioMixerGroup::path() const {
    return table_ && table_->valid(index_) ? table_->groups[index_].path : kEmpty;
}
AudioMixer* AudioMixerGroup::audioMixer() const {
    return table_ ? table_->owner : nullptr;
}
float AudioMixerGroup::gain() const {
    return table_ ? table_->gain(index_) : 1.f;
}

AudioMixer::AudioMixer() : table_(std::make_shared<AudioMixerGroupTable>()) {
    table_->owner = this;
}
AudioMixer::~AudioMixer() {
    // Handles may keep the table alive after this, so the back pointer must not be left behind.
    table_->owner = nullptr;
}

void AudioMixer::OnEnable() {
    rebuild();
}

// Rebuilding puts all levels back to their authored values, dropping earlier SetFloat changes.
// Existing handles keep their meaning because the new group goes at the end.
void AudioMixer::AddGroup(AudioMixerGroupSettings group) {
    groups.push_back(std::move(group));
    rebuild();
}

void AudioMixer::problem(size_t group, std::string_view field, const std::string& text) const {
    const std::string file =
        assetPath().empty() ? "audio mixer '" + name() + "'" : assetPath() + std::string(kAssetFileEnding);
    const std::string where = "AudioMixer.groups[" + std::to_string(group) + "]." + std::string(field);
    Log::Error(DataError{file, "", where, "group '" + groups[group].name + "': " + text}.text());
}

// Works on a separate vector in passes that depend on their order: copy and check the fields, find
// parents, cut loops and attach orphans, then build paths. Problems are logged and worked around,
// so a table always results.
void AudioMixer::rebuild() {
    using Group = AudioMixerGroupTable::Group;
    const size_t n = groups.size();
    std::vector<Group> built(n);
    for (size_t i = 0; i < n; ++i) {
        Group& g = built[i];
        g.name = groups[i].name;
        g.exposedAs = groups[i].exposedAs;
        // An authored NaN counts as 0 dB, because clampLevel would let it through.
        g.level = clampLevel(std::isnan(groups[i].volume) ? 0.f : groups[i].volume);
        if (g.name.empty() || g.name.find('/') != std::string::npos)
            problem(i, "name", "needs a name without '/'");
        // Compares with earlier groups only, so the complaint goes to the later of two. A
        // duplicate name stays, while a duplicate parameter is removed from the later group so
        // that SetFloat has one target.
        for (size_t j = 0; j < i; ++j) {
            if (!g.name.empty() && groups[j].name == g.name)
                problem(i, "name", "another group has this name");
            if (!g.exposedAs.empty() && built[j].exposedAs == g.exposedAs) {
                problem(i, "exposedAs",
                        "'" + g.exposedAs + "' is already exposed by group '" + groups[j].name + "'");
                g.exposedAs.clear();
            }
        }
    }
    // Parents by name (the first group of that name); the first group without one is the root.
    int root = -1;
    for (size_t i = 0; i < n; ++i) {
        const std::string& parent = groups[i].parent;
        if (parent.empty()) {
            if (root < 0) root = static_cast<int>(i);
            continue;
        }
        int found = -1;
        // Skipping i means a group that names itself as parent is treated as having an unknown
        // parent.
        for (size_t j = 0; j < n && found < 0; ++j)
            if (j != i && groups[j].name == parent) found = static_cast<int>(j);
        if (found < 0) problem(i, "parent", "no group is named '" + parent + "'; it hangs from the root");
        built[i].parent = found;
    }
    // Cut loops, and hang orphans from the root.
    for (size_t i = 0; i < n; ++i) {
        int at = built[i].parent;
        // A chain without a loop ends within n steps, so an index still valid after n + 1 means a
        // loop. If A and B name each other, A is cut first; B's chain then ends through A and B
        // keeps its parent.
        for (size_t hops = 0; at >= 0 && hops <= n; ++hops) at = built[at].parent;
        if (at >= 0) {
            problem(i, "parent", "the parent chain loops; it hangs from the root");
            built[i].parent = -1;
        }
        // Only groups that asked for a parent are moved. A second group with an empty parent stays
        // the top of its own tree, and without a root the orphans do too. The root itself has no
        // parent, so this cannot close a new loop.
        if (built[i].parent < 0 && !groups[i].parent.empty() && root >= 0 && root != static_cast<int>(i))
            built[i].parent = root;
    }
    for (size_t i = 0; i < n; ++i) {
        std::string path = built[i].name;
        // Ends only because the pass above removed the loops.
        for (int at = built[i].parent; at >= 0; at = built[at].parent) path = built[at].name + "/" + path;
        built[i].path = std::move(path);
    }
    // Replaces the contents, not the table object, so handles already given out see the new
    // groups.
    table_->groups = std::move(built);
}

std::vector<AudioMixerGroup> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroup> found;
    for (size_t i = 0; i < table_->groups.size(); ++i)
        if (matchesSegments(table_->groups[i].path, subPath))
            found.push_back(AudioMixerGroup(table_, static_cast<int>(i)));
    return found;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    const int i = table_->exposed(name);
    // NaN is refused here because clampLevel would store it and spoil the gain of the group and
    // its descendants.
    if (i < 0 || std::isnan(decibels)) return false;
    table_->groups[i].level = clampLevel(decibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    const int i = table_->exposed(name);
    if (i < 0) return false;
    decibels = table_->groups[i].level;
    return true;
}

int AudioMixer::groupCount() const {
    return static_cast<int>(table_->groups.size());
}
float AudioMixer::groupLevel(int index) const {
    return table_->valid(index) ? table_->groups[index].level : 0.f;
}
float AudioMixer::groupGain(int index) const {
    return table_->gain(index);
}
const std::string& AudioMixer::groupPath(int index) const {
    return table_->valid(index) ? table_->groups[index].path : kEmpty;
}

// The registered name is that of the authored record, not of the handle class AudioMixerGroup.
void AudioMixerGroupSettings::Declare(TypeBuilder<AudioMixerGroupSettings>& type) {
    type.name("AudioMixerGroup")
        .FIELD(name)
        .FIELD(parent)
        .FIELD(volume)
        .range(kSilentDecibels, 0)
        .FIELD(exposedAs);
}

void AudioMixer::Declare(TypeBuilder<AudioMixer>& type) {
    type.name("AudioMixer").menu(AssetMenu{"Audio/Audio Mixer", "New Audio Mixer", 0}).FIELD(groups);
}

}  // namespace engine
