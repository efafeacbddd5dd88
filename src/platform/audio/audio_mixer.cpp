#include "platform/audio/audio_mixer.h"

#include <cmath>

#include "platform/audio/decibels.h"
#include "platform/core/log.h"

namespace engine {

namespace {

const std::string kEmpty;

float clampLevel(float db) { return db < kSilentDecibels ? kSilentDecibels : (db > kMaxDecibels ? kMaxDecibels : db); }

// True when `sub` appears in `path` as a run of whole '/'-separated segments.
bool matchesSegments(std::string_view path, std::string_view sub) {
    if (sub.empty()) return false;
    for (size_t at = path.find(sub); at != std::string_view::npos; at = path.find(sub, at + 1)) {
        const size_t end = at + sub.size();
        const bool startsSegment = at == 0 || path[at - 1] == '/';
        const bool endsSegment = end == path.size() || path[end] == '/';
        if (startsSegment && endsSegment) return true;
    }
    return false;
}

}  // namespace

const std::string& AudioMixerGroup::name() const { return mixer_ ? mixer_->groupName(index_) : kEmpty; }
const std::string& AudioMixerGroup::path() const { return mixer_ ? mixer_->groupPath(index_) : kEmpty; }
float AudioMixerGroup::gain() const { return mixer_ ? mixer_->groupGain(index_) : 1.f; }

void AudioMixer::OnEnable() { rebuild(); }

void AudioMixer::AddGroup(AudioMixerGroupSettings group) {
    groups.push_back(std::move(group));
    rebuild();
}

void AudioMixer::problem(size_t group, std::string_view field, const std::string& text) const {
    std::string where = assetPath().empty() ? std::string("mixer '") + name() + "'" : assetPath();
    Log::Error(where + ": group " + std::to_string(group) + " ('" + groups[group].name + "'), field '" +
               std::string(field) + "': " + text);
}

void AudioMixer::rebuild() {
    const size_t n = groups.size();
    runtime_.assign(n, Runtime{});
    for (size_t i = 0; i < n; ++i) {
        Runtime& r = runtime_[i];
        r.name = groups[i].name;
        r.exposedAs = groups[i].exposedAs;
        r.level = clampLevel(std::isnan(groups[i].volume) ? 0.f : groups[i].volume);
        if (r.name.empty() || r.name.find('/') != std::string::npos) problem(i, "name", "needs a name without '/'");
        for (size_t j = 0; j < i; ++j) {
            if (!r.name.empty() && groups[j].name == r.name) problem(i, "name", "another group has this name");
            if (!r.exposedAs.empty() && groups[j].exposedAs == r.exposedAs) {
                problem(i, "exposedAs", "parameter '" + r.exposedAs + "' is already exposed by '" +
                                            groups[j].name + "'");
                r.exposedAs.clear();
            }
        }
    }
    // Parents by name: the first group with that name.
    int root = -1;
    for (size_t i = 0; i < n; ++i) {
        const std::string& parent = groups[i].parent;
        if (parent.empty()) {
            if (root < 0) root = static_cast<int>(i);
            continue;
        }
        int found = -1;
        for (size_t j = 0; j < n && found < 0; ++j)
            if (j != i && groups[j].name == parent) found = static_cast<int>(j);
        if (found < 0) problem(i, "parent", "no group is named '" + parent + "'; the group hangs from the root");
        runtime_[i].parent = found;
    }
    // Cut cycles, and hang orphans from the root.
    for (size_t i = 0; i < n; ++i) {
        int at = runtime_[i].parent;
        for (size_t hops = 0; at >= 0 && hops <= n; ++hops) at = runtime_[at].parent;
        if (at >= 0) {
            problem(i, "parent", "the parent chain loops; the group hangs from the root");
            runtime_[i].parent = -1;
        }
        if (runtime_[i].parent < 0 && !groups[i].parent.empty() && root >= 0 && root != static_cast<int>(i))
            runtime_[i].parent = root;
    }
    // Paths, from the root down.
    for (size_t i = 0; i < n; ++i) {
        std::string path = runtime_[i].name;
        for (int at = runtime_[i].parent; at >= 0; at = runtime_[at].parent) path = runtime_[at].name + "/" + path;
        runtime_[i].path = std::move(path);
    }
}

std::vector<AudioMixerGroup> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroup> found;
    auto self = weak_from_this().lock();
    if (!self) {
        Log::Error("mixer '" + name() + "': FindMatchingGroups needs the mixer held by an AssetRef");
        return found;
    }
    for (size_t i = 0; i < runtime_.size(); ++i)
        if (matchesSegments(runtime_[i].path, subPath)) found.push_back(AudioMixerGroup(self, static_cast<int>(i)));
    return found;
}

int AudioMixer::exposedIndex(std::string_view name) const {
    for (size_t i = 0; i < runtime_.size(); ++i)
        if (!runtime_[i].exposedAs.empty() && runtime_[i].exposedAs == name) return static_cast<int>(i);
    return -1;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    const int i = exposedIndex(name);
    if (i < 0 || std::isnan(decibels)) return false;
    runtime_[i].level = clampLevel(decibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    const int i = exposedIndex(name);
    if (i < 0) return false;
    decibels = runtime_[i].level;
    return true;
}

float AudioMixer::groupGain(int index) const {
    float gain = 1.f;
    for (size_t hops = 0; index >= 0 && hops <= runtime_.size(); ++hops) {
        gain *= DecibelsToGain(runtime_[index].level);
        index = runtime_[index].parent;
    }
    return gain;
}

}  // namespace engine
