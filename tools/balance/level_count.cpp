#include "level_count.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace balance {

namespace {

std::optional<nlohmann::json> readJson(const std::filesystem::path& file, std::string& problem) {
    std::ifstream in(file);
    if (!in) {
        problem = "cannot read " + file.string();
        return std::nullopt;
    }
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false, true);  // comments allowed
    if (doc.is_discarded()) {
        problem = file.string() + " is not valid JSON";
        return std::nullopt;
    }
    return doc;
}

// The children of the first object named "Levels", depth first in file order; 0 when none.
size_t levelsUnder(const nlohmann::json& objects) {
    if (!objects.is_array()) return 0;
    for (const nlohmann::json& object : objects) {
        if (!object.is_object()) continue;
        const auto children = object.find("children");
        const bool hasChildren = children != object.end() && children->is_array();
        if (object.value("name", nlohmann::json()) == "Levels") return hasChildren ? children->size() : 0;
        if (hasChildren)
            if (const size_t n = levelsUnder(*children); n > 0) return n;
    }
    return 0;
}

}  // namespace

std::optional<int> CountLevels(const std::filesystem::path& assetRoot, std::string& problem) {
    const std::optional<nlohmann::json> settings = readJson(assetRoot / "ProjectSettings.json", problem);
    if (!settings) return std::nullopt;
    const auto scenes = settings->find("scenes");
    if (scenes == settings->end() || !scenes->is_array() || scenes->empty() || !(*scenes)[0].is_string()) {
        problem = "ProjectSettings.json lists no build scene";
        return std::nullopt;
    }
    const std::string scenePath = (*scenes)[0].get<std::string>() + ".scene.json";
    const std::optional<nlohmann::json> scene = readJson(assetRoot / scenePath, problem);
    if (!scene) return std::nullopt;
    const auto objects = scene->find("objects");
    if (objects != scene->end())
        if (const size_t n = levelsUnder(*objects); n > 0) return static_cast<int>(n);
    problem = scenePath + " has no object \"Levels\" with levels under it";
    return std::nullopt;
}

}  // namespace balance
