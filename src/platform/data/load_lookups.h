#pragma once
// Internal to platform/data: what one load has looked up, so that it asks once per file or asset.
// A scene names the same assets and templates thousands of times over (every gate its
// materials, every crowd its member template), and checking and building read every name
// again. A file that appears or goes while one load runs is seen by the next load.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Asset;
struct TypeInfo;

class LoadLookups {
public:
    // True when the file root / (path + ending) exists. `path` must be a safe asset path.
    bool FileExists(const std::filesystem::path& root, std::string_view path, std::string_view ending);

    // An asset this load has found at `path`, with its registered type (null if none).
    struct FoundAsset {
        std::shared_ptr<Asset> asset;
        const TypeInfo* type = nullptr;
    };
    const FoundAsset* foundAsset(const std::string& path) const;
    void rememberAsset(const std::string& path, FoundAsset found);

private:
    std::unordered_map<std::string, bool> files_;  // By path + ending.
    std::unordered_map<std::string, FoundAsset> assets_;
    std::string key_;  // Reused for lookups.
};

}  // namespace engine
