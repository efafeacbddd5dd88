#pragma once
// Project settings (assets/ProjectSettings.json): the scenes in the build, tags, layer names, the
// layer collision matrix, the fixed step and the default gravity. The physics module is fed from
// here by the app (gravity, layer collision masks); the loader checks tags and layer names
// against it.

#include <array>
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/data_errors.h"

namespace engine {

struct ProjectSettings {
    // Asset paths of the scenes in the build, in build-index order ("Scenes/GameScene").
    std::vector<std::string> buildScenes;
    // Every tag objects may carry; the built-in ones first.
    std::vector<std::string> tags;
    // Layer names by layer number; empty for unnamed layers.
    std::array<std::string, 32> layers;
    // Bit j of layerCollisionMasks[i] is set when layers i and j collide (symmetric).
    std::array<uint32_t, 32> layerCollisionMasks;
    float fixedTimestep = 0.02f;          // s
    glm::vec3 gravity{0.f, -9.81f, 0.f};  // m / s^2

    // Built-in tags and layers, every layer colliding with every other.
    ProjectSettings();

    bool HasTag(std::string_view tag) const;
    // Layer number of a name, or -1.
    int NameToLayer(std::string_view name) const;
    const std::string& LayerToName(int layer) const;
    bool LayersCollide(int a, int b) const;
    // Build index of a scene given by name (the last segment of its path) or by path; -1 if it
    // is not in the build.
    int BuildIndexOf(std::string_view sceneName) const;
};

// Reads settings from a file; problems are added to `errors` and the defaults stand in for
// anything that cannot be read.
ProjectSettings LoadProjectSettings(const std::filesystem::path& file, const std::string& label,
                                    DataErrors& errors);

}  // namespace engine
