/*
 * Loads data assets from JSON files by path and hands the same object to each caller that asks for
 * a path again. Load looks among the finished assets, then among those still being read, and only
 * then opens the file and has read build the object and fill its fields. Fields can load further
 * assets through the same database, so loads nest. An asset is kept and enabled only when its file
 * gave no problems; a failed path is not remembered, so the next Load reads it again.
 */
#include "platform/data/asset_database.h"

#include "platform/core/log.h"
#include "platform/data/asset_paths.h"
#include "platform/data/document_builder.h"
#include "platform/data/field_codec.h"
#include "platform/data/files.h"
#include "platform/data/load_lookups.h"

namespace engine {

AssetDatabase::AssetDatabase(std::filesystem::path root) : root_(std::move(root)) {}

AssetDatabase::~AssetDatabase() {
    Clear();
}

bool AssetDatabase::Exists(std::string_view path, LoadLookups* lookups) const {
    if (!IsSafeAssetPath(path)) return false;
    return lookups ? lookups->FileExists(root_, path, kAssetFileEnding)
                   : files::Exists(AssetFile(root_, path, kAssetFileEnding));
}

// Drops only the database's own references: an asset held elsewhere lives on, and a later Load of
// its path makes a second object.
void AssetDatabase::Clear() {
    loading_.clear();
    loaded_.clear();
}

std::shared_ptr<Asset> AssetDatabase::Load(std::string_view path) {
    DataErrors errors;
    std::shared_ptr<Asset> asset = Load(path, errors);
    errors.log();
    return asset;
}

std::shared_ptr<Asset> AssetDatabase::Load(std::string_view path, DataErrors& errors) {
    if (!IsSafeAssetPath(path)) {
        errors.add(std::string(path), "", "",
                   "an asset path must be a relative path inside the asset folder");
        return nullptr;
    }
    if (auto it = loaded_.find(path); it != loaded_.end()) return it->second;
    // Assets that refer to each other: the one still being read is shared as it is.
    if (auto it = loading_.find(path); it != loading_.end()) return it->second;

    const std::filesystem::path file = AssetFile(root_, path, kAssetFileEnding);
    if (!ResolvesInside(root_, file)) {
        errors.add(std::string(path) + std::string(kAssetFileEnding), "", "",
                   OutsideAssetFolderMessage(root_, file));
        return nullptr;
    }
    const std::string label = FileLabel(root_, file);
    // Kept apart from `errors`, which may already hold the caller's earlier problems, so the
    // emptiness test below judges this load alone.
    DataErrors problems;
    const std::optional<Json> doc = ReadJsonFile(file, label, problems);
    if (!doc) {
        errors.append(problems);
        return nullptr;
    }
    std::shared_ptr<Asset> asset;
    ReadGuarded(label, problems, [&] { asset = read(path, *doc, label, problems); });
    if (!asset || !problems.empty()) {
        errors.append(problems);
        return nullptr;
    }
    // Entered before Enable: read has already taken the path out of loading_, so an OnEnable that
    // loads its own path would otherwise read the file again.
    loaded_.emplace(std::string(path), asset);
    asset->Enable();
    return asset;
}

std::shared_ptr<Asset> AssetDatabase::read(std::string_view path, const Json& doc, const std::string& label,
                                           DataErrors& problems) {
    // Whatever happens, the asset is no longer being read afterwards.
    struct Unmark {
        std::map<std::string, std::shared_ptr<Asset>, std::less<>>& loading;
        std::string path;
        ~Unmark() { loading.erase(path); }
    };
    if (!doc.is_object()) {
        problems.add(label, "", "",
                     "an asset file holds { \"type\": ..., \"fields\": {...} }, got " + Describe(doc));
        return nullptr;
    }
    // An unknown key does not stop the reading, so later problems are reported in the same pass,
    // but Load still drops the asset.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "type" && it.key() != "fields")
            problems.add(label, "", it.key(), "unknown key of an asset file");
    auto typeKey = doc.find("type");
    if (typeKey == doc.end() || !typeKey->is_string()) {
        problems.add(label, "", "type", "an asset file needs a \"type\"");
        return nullptr;
    }
    const TypeInfo* type = TypeRegistry::get().find(typeKey->get_ref<const std::string&>());
    if (type == nullptr || type->kind != TypeKind::Asset) {
        problems.add(label, "", "type", "unknown asset type " + Describe(*typeKey));
        return nullptr;
    }
    if (type->createAsset == nullptr) {
        problems.add(label, "", "type", "asset type " + type->name + " cannot be created (it is abstract)");
        return nullptr;
    }

    std::shared_ptr<Asset> asset = WithReleaseHook(type->createAsset());
    asset->assetPath_ = std::string(path);
    // "Events/GameState" gives "GameState". Without a slash, rfind returns npos, which plus 1
    // wraps to 0, so the whole path is the name.
    asset->name_ = std::string(path.substr(path.rfind('/') + 1));
    // Must precede the decoding: if A loads B and B refers back to A, B gets this unfinished A
    // instead of an endless recursion. B's OnEnable can then run before A's fields are all set.
    loading_.emplace(std::string(path), asset);
    const Unmark unmark{loading_, std::string(path)};

    std::vector<PendingRef> refs;
    if (auto fields = doc.find("fields"); fields != doc.end()) {
        DecodeContext ctx;
        ctx.errors = &problems;
        ctx.assets = this;
        ctx.refs = &refs;
        ctx.file = label;
        ctx.sceneRefsAllowed = false;
        ctx.path.push(type->name);
        DecodeFields(*fields, *type, static_cast<Object*>(asset.get()), ctx);
    }
    // Without templates_, a single template reference fails the whole asset; assets with none load
    // normally.
    for (const PendingRef& ref : refs) {
        if (templates_ != nullptr)
            ResolveTemplateRef(ref, *templates_, true, problems);
        else
            problems.add(std::string(ref.site.file), "", ref.site.field, "templates cannot be loaded here");
    }
    return asset;
}

}  // namespace engine
