#pragma once
// The number of level objects the shipped game scene places under "Levels", read from the scene
// file, so that the suites run once per level cover every level without a list to keep up.

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace e2e {

// 0 when the scene cannot be read or has no "Levels" object (a suite over no levels then fails).
inline int ShippedLevelCount() {
    std::ifstream in(std::filesystem::path(LANECLASH_SOURCE_DIR) / "assets" / "Scenes" /
                     "GameScene.scene.json");
    const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false, true);
    if (scene.is_discarded() || !scene.contains("objects")) return 0;
    for (const nlohmann::json& object : scene["objects"])
        if (object.value("name", "") == "Levels" && object.contains("children"))
            return static_cast<int>(object["children"].size());
    return 0;
}

}  // namespace e2e
