#include "platform/data/template_library.h"

#include "platform/core/log.h"
#include "platform/data/asset_paths.h"
#include "platform/data/document_builder.h"
#include "platform/data/files.h"
#include "platform/data/load_lookups.h"

namespace engine {

TemplateLibrary::TemplateLibrary(World& world, std::filesystem::path root, AssetDatabase& assets,
                                 const ProjectSettings& settings, ParsedFiles* parsed)
    : world_(world), root_(std::move(root)), assets_(assets), settings_(settings), parsed_(parsed) {}

bool TemplateLibrary::Exists(std::string_view path, LoadLookups* lookups) const {
    if (!IsSafeAssetPath(path)) return false;
    return lookups ? lookups->FileExists(root_, path, kTemplateFileEnding)
                   : files::Exists(AssetFile(root_, path, kTemplateFileEnding));
}

Transform& TemplateLibrary::holder() {
    if (GameObject* h = holder_.get()) return h->transform();
    Scene* scene = world_.sceneByHandle(holderScene_);
    const bool hadScenes = !world_.scenes().empty();
    Scene* active = hadScenes ? world_.activeScene() : nullptr;
    if (scene == nullptr) {
        scene = world_.CreateScene("[templates]");
        scene->setHidden(true);
        holderScene_ = scene->handle();
    }
    world_.SetActiveScene(scene);
    GameObject* h = world_.CreateGameObject("[templates]");
    h->SetActive(false);  // Nothing under it ever runs.
    world_.SetActiveScene(active);
    holder_ = h;
    return h->transform();
}

GameObject* TemplateLibrary::Get(std::string_view path, DataErrors& errors, bool* building) {
    if (building) *building = false;
    if (auto it = entries_.find(path); it != entries_.end()) {
        if (it->second.building) {
            if (building) *building = true;
            return it->second.root.get();
        }
        if (GameObject* root = it->second.root.get()) return root;
        entries_.erase(it);  // Destroyed (the world was cleared): build it again.
    }
    const std::filesystem::path file = AssetFile(root_, path, kTemplateFileEnding);
    const std::string label = FileLabel(root_, file);
    if (!IsSafeAssetPath(path) || !files::Exists(file)) {
        errors.add(label, "", "", "no such template");
        return nullptr;
    }
    if (!ResolvesInside(root_, file)) {
        errors.add(std::string(path) + std::string(kTemplateFileEnding), "", "",
                   OutsideAssetFolderMessage(root_, file));
        return nullptr;
    }
    Entry& entry = entries_.try_emplace(std::string(path)).first->second;
    entry.building = true;

    DataErrors problems;
    DocumentSources sources{root_, &settings_, parsed_, {}, {}, {}};
    std::unique_ptr<ObjectDocument> doc = ReadObjectDocument(file, label, true, sources, problems, path);
    DocumentBuilder builder(*doc, assets_, *this);
    if (problems.empty() && !doc->roots.empty()) builder.check(problems);
    if (!problems.empty() || doc->roots.empty()) {
        errors.append(problems);
        entries_.erase(std::string(path));
        return nullptr;
    }
    Transform& parent = holder();
    builder.build(world_, &parent, problems,
                  [&](const std::vector<GameObject*>& roots) { entry.root = roots.front(); });
    entry.building = false;
    errors.append(problems);
    return entry.root.get();
}

GameObject* TemplateLibrary::Get(std::string_view path) {
    DataErrors errors;
    GameObject* root = Get(path, errors);
    errors.log();
    return root;
}

void TemplateLibrary::Clear() {
    entries_.clear();
    holder_ = nullptr;
    if (Scene* scene = world_.sceneByHandle(holderScene_)) world_.DestroySceneNow(scene);
    holderScene_ = 0;
}

std::string TemplateLibrary::PathOf(const GameObject& root) const {
    for (const auto& [path, entry] : entries_)
        if (entry.root.get() == &root) return path;
    return {};
}

bool TemplateLibrary::Holds(const GameObject& object) const {
    const GameObject* h = holder_.get();
    if (h == nullptr) return false;
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent())
        if (&t->gameObject() == h) return true;
    return false;
}

}  // namespace engine
