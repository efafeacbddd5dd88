#pragma once
// The asset database: data assets loaded from their files (`<path>.asset.json` under the asset
// folder), once per path and shared by every holder. The database keeps a strong reference to
// every asset it loaded, so an asset lives from its first load until the database is cleared
// (and after that while anyone still holds it); its OnEnable runs when its fields are set, its
// OnDisable when the last holder lets it go.
//
// File form: { "type": "GameEvent", "fields": { ... } } (docs/data-format.md).

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/data/asset.h"
#include "platform/data/data_errors.h"

namespace engine {

class LoadLookups;
class TemplateLibrary;

class AssetDatabase {
public:
    explicit AssetDatabase(std::filesystem::path root);
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    // The asset at `path` ("Events/GameState"), loaded on first use. Null when the file is
    // missing or has problems (listed in `errors`); a failed load is tried again next time.
    std::shared_ptr<Asset> Load(std::string_view path, DataErrors& errors);
    // The same, writing problems to the log.
    std::shared_ptr<Asset> Load(std::string_view path);
    template <class T>
    AssetRef<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(Load(path));
    }
    // True when the asset file exists (and the path stays inside the asset folder); `lookups`
    // answers for files already looked for in the same load.
    bool Exists(std::string_view path, LoadLookups* lookups = nullptr) const;
    // Releases every asset the database holds.
    void Clear();
    size_t loadedCount() const { return loaded_.size(); }
    // Every loaded asset by path.
    const std::map<std::string, std::shared_ptr<Asset>, std::less<>>& loaded() const { return loaded_; }
    const std::filesystem::path& root() const { return root_; }

    // Templates that asset fields may refer to (set by the data layer).
    void setTemplates(TemplateLibrary* templates) { templates_ = templates; }

private:
    // Reads the asset of one parsed file; problems go to `problems`.
    std::shared_ptr<Asset> read(std::string_view path, const nlohmann::ordered_json& doc,
                                const std::string& label, DataErrors& problems);

    std::filesystem::path root_;
    TemplateLibrary* templates_ = nullptr;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> loaded_;
    // Assets whose fields are being read, so that assets referring to each other load once.
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> loading_;
};

}  // namespace engine
