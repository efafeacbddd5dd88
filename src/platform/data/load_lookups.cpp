#include "platform/data/load_lookups.h"

#include "platform/data/asset.h"
#include "platform/data/asset_paths.h"
#include "platform/data/files.h"

namespace engine {

bool LoadLookups::FileExists(const std::filesystem::path& root, std::string_view path,
                             std::string_view ending) {
    key_.assign(path);
    key_ += ending;
    if (auto it = files_.find(key_); it != files_.end()) return it->second;
    const bool found = files::Exists(AssetFile(root, path, ending));
    files_.emplace(key_, found);
    return found;
}

const LoadLookups::FoundAsset* LoadLookups::foundAsset(const std::string& path) const {
    auto it = assets_.find(path);
    return it == assets_.end() ? nullptr : &it->second;
}

void LoadLookups::rememberAsset(const std::string& path, FoundAsset found) {
    assets_.insert_or_assign(path, std::move(found));
}

}  // namespace engine
