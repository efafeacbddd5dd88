#include "platform/data/project_settings.h"

#include <algorithm>

#include "platform/data/asset_paths.h"
#include "platform/data/json_io.h"

namespace engine {

ProjectSettings::ProjectSettings() {
    tags = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
    layers[0] = "Default";
    layers[1] = "TransparentFX";
    layers[2] = "Ignore Raycast";
    layers[4] = "Water";
    layers[5] = "UI";
    layerCollisionMasks.fill(0xffffffffu);
}

bool ProjectSettings::HasTag(std::string_view tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

int ProjectSettings::NameToLayer(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (layers[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& ProjectSettings::LayerToName(int layer) const {
    static const std::string none;
    return layer >= 0 && layer < 32 ? layers[static_cast<size_t>(layer)] : none;
}

bool ProjectSettings::LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (layerCollisionMasks[static_cast<size_t>(a)] >> b) & 1u;
}

int ProjectSettings::BuildIndexOf(std::string_view sceneName) const {
    for (size_t i = 0; i < buildScenes.size(); ++i) {
        const std::string& path = buildScenes[i];
        const size_t slash = path.rfind('/');
        const std::string_view name =
            slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
        if (name == sceneName || path == sceneName) return static_cast<int>(i);
    }
    return -1;
}

namespace {

class SettingsReader {
public:
    SettingsReader(ProjectSettings& s, const std::string& label, DataErrors& errors)
        : s_(s), label_(label), errors_(errors) {}

    void read(const Json& doc) {
        if (!doc.is_object()) return error("", "the settings must be an object, got " + Describe(doc));
        static const char* const kKeys[] = {"scenes",        "tags",   "layers", "ignoreLayerCollisions",
                                            "fixedTimestep", "gravity"};
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (std::find_if(std::begin(kKeys), std::end(kKeys),
                             [&](const char* k) { return it.key() == k; }) == std::end(kKeys))
                error(it.key(), "unknown setting");
        // Layers are named before the collision pairs that may use the names.
        if (doc.contains("scenes")) readScenes(doc["scenes"]);
        if (doc.contains("tags")) readTags(doc["tags"]);
        if (doc.contains("layers")) readLayers(doc["layers"]);
        if (doc.contains("ignoreLayerCollisions")) readIgnored(doc["ignoreLayerCollisions"]);
        if (doc.contains("fixedTimestep")) readFixedStep(doc["fixedTimestep"]);
        if (doc.contains("gravity")) readGravity(doc["gravity"]);
    }

private:
    void error(const std::string& field, std::string message) {
        errors_.add(label_, "", field, std::move(message));
    }

    void readScenes(const Json& v) {
        if (!v.is_array()) return error("scenes", "expected a list of scene paths, got " + Describe(v));
        for (size_t i = 0; i < v.size(); ++i) {
            const std::string field = "scenes[" + std::to_string(i) + "]";
            if (!v[i].is_string() || !IsSafeAssetPath(v[i].get<std::string>()))
                error(field, "expected a scene path inside the asset folder, got " + Describe(v[i]));
            else
                s_.buildScenes.push_back(v[i].get<std::string>());
        }
    }

    void readTags(const Json& v) {
        if (!v.is_array()) return error("tags", "expected a list of tag names, got " + Describe(v));
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_string() || v[i].get<std::string>().empty())
                error("tags[" + std::to_string(i) + "]", "expected a tag name, got " + Describe(v[i]));
            else if (!s_.HasTag(v[i].get<std::string>()))
                s_.tags.push_back(v[i].get<std::string>());
        }
    }

    void readLayers(const Json& v) {
        if (!v.is_object())
            return error("layers", "expected an object of layer number to name, got " + Describe(v));
        for (auto it = v.begin(); it != v.end(); ++it) {
            const std::string field = "layers." + it.key();
            int layer = -1;
            try {
                size_t used = 0;
                layer = std::stoi(it.key(), &used);
                if (used != it.key().size()) layer = -1;
            } catch (const std::exception&) {
            }
            if (layer < 0 || layer > 31) {
                error(field, "layer numbers go from 0 to 31");
                continue;
            }
            if (!it.value().is_string()) {
                error(field, "expected a layer name, got " + Describe(it.value()));
                continue;
            }
            const std::string name = it.value().get<std::string>();
            const int other = s_.NameToLayer(name);
            if (other >= 0 && other != layer) {
                error(field, "the name \"" + name + "\" is already layer " + std::to_string(other));
                continue;
            }
            s_.layers[static_cast<size_t>(layer)] = name;
        }
    }

    int layerOf(const Json& v, const std::string& field) {
        if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= 31) return v.get<int>();
        if (v.is_string()) {
            const int layer = s_.NameToLayer(v.get<std::string>());
            if (layer >= 0) return layer;
            error(field, "unknown layer " + Describe(v));
            return -1;
        }
        error(field, "expected a layer name or a number from 0 to 31, got " + Describe(v));
        return -1;
    }

    void readIgnored(const Json& v) {
        if (!v.is_array())
            return error("ignoreLayerCollisions", "expected a list of layer pairs, got " + Describe(v));
        for (size_t i = 0; i < v.size(); ++i) {
            const std::string field = "ignoreLayerCollisions[" + std::to_string(i) + "]";
            if (!v[i].is_array() || v[i].size() != 2) {
                error(field, "expected a pair of layers, got " + Describe(v[i]));
                continue;
            }
            const int a = layerOf(v[i][0], field);
            const int b = layerOf(v[i][1], field);
            if (a < 0 || b < 0) continue;
            s_.layerCollisionMasks[static_cast<size_t>(a)] &= ~(1u << b);
            s_.layerCollisionMasks[static_cast<size_t>(b)] &= ~(1u << a);
        }
    }

    void readFixedStep(const Json& v) {
        if (!v.is_number() || v.get<double>() <= 0.0 || v.get<double>() > 1.0)
            return error("fixedTimestep", "expected seconds above 0 and at most 1, got " + Describe(v));
        s_.fixedTimestep = v.get<float>();
    }

    void readGravity(const Json& v) {
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            return error("gravity", "expected [x, y, z], got " + Describe(v));
        s_.gravity = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    }

    ProjectSettings& s_;
    const std::string& label_;
    DataErrors& errors_;
};

}  // namespace

ProjectSettings LoadProjectSettings(const std::filesystem::path& file, const std::string& label,
                                    DataErrors& errors) {
    ProjectSettings settings;
    if (std::optional<Json> doc = ReadJsonFile(file, label, errors))
        if (!ReadGuarded(label, errors, [&] { SettingsReader(settings, label, errors).read(*doc); }))
            settings = ProjectSettings();  // Half-read: the defaults stand in.
    return settings;
}

}  // namespace engine
