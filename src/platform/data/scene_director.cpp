#include "platform/data/scene_director.h"

#include "platform/core/log.h"
#include "platform/data/asset_paths.h"
#include "platform/data/data_layer.h"
#include "platform/data/document_builder.h"
#include "platform/data/document_cache.h"
#include "platform/data/files.h"

namespace engine {

SceneDirector::SceneDirector(DataLayer& layer)
    : layer_(layer), documents_(std::make_unique<DocumentCache>()) {}

SceneDirector::~SceneDirector() = default;

std::vector<Scene*> SceneDirector::loaded() const {
    std::vector<Scene*> out;
    const int holder = layer_.templates().holderScene();
    for (const auto& s : layer_.world().scenes())
        if (s->handle() != holder) out.push_back(s.get());
    return out;
}

Scene* SceneDirector::firstWithBuildIndex(int buildIndex) const {
    for (Scene* s : loaded())
        if (s->buildIndex() == buildIndex) return s;
    return nullptr;
}

DataErrors SceneDirector::check(const std::filesystem::path& file) const {
    DataErrors errors;
    DocumentSources sources{layer_.assetRoot(), &layer_.settings(), &layer_.parsedFiles(), {}, {}, {}};
    std::unique_ptr<ObjectDocument> doc =
        ReadObjectDocument(file, FileLabel(layer_.assetRoot(), file), false, sources, errors);
    DocumentBuilder(*doc, layer_.assets(), layer_.templates()).check(errors);
    return errors;
}

SceneLoadResult SceneDirector::load(int buildIndex, LoadSceneMode mode) {
    const std::vector<std::string>& build = layer_.settings().buildScenes;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(build.size())) {
        SceneLoadResult result;
        result.errors.add(std::string(kProjectSettingsFile), "", "scenes",
                          "no scene with build index " + std::to_string(buildIndex) + " (the build has " +
                              std::to_string(build.size()) + ")");
        result.errors.log();
        return result;
    }
    const std::string& path = build[static_cast<size_t>(buildIndex)];
    const std::filesystem::path file = AssetFile(layer_.assetRoot(), path, kSceneFileEnding);
    if (files::Exists(file) && !ResolvesInside(layer_.assetRoot(), file)) {
        SceneLoadResult result;
        result.errors.add(path + std::string(kSceneFileEnding), "", "",
                          OutsideAssetFolderMessage(layer_.assetRoot(), file));
        result.errors.log();
        return result;
    }
    return loadFrom(AssetFile(layer_.assetRoot(), path, kSceneFileEnding), path.substr(path.rfind('/') + 1),
                    path, buildIndex, mode);
}

SceneLoadResult SceneDirector::load(std::string_view name, LoadSceneMode mode) {
    const int index = layer_.settings().BuildIndexOf(name);
    if (index >= 0) return load(index, mode);
    // A scene that came from a file outside the build list loads again from that file.
    for (Scene* s : loaded())
        if (s->buildIndex() < 0 && s->name() == name)
            return loadFrom(s->path(), s->name(), s->path(), -1, mode);
    SceneLoadResult result;
    result.errors.add(std::string(kProjectSettingsFile), "", "scenes",
                      "no scene named \"" + std::string(name) + "\" in the build");
    result.errors.log();
    return result;
}

SceneLoadResult SceneDirector::loadFile(const std::filesystem::path& file, LoadSceneMode mode) {
    return loadFrom(file, StemOf(file), file.string(), -1, mode);
}

SceneLoadResult SceneDirector::reload() {
    Scene* active = nullptr;
    for (Scene* s : loaded())
        if (s == layer_.world().activeScene()) active = s;  // activeScene() exists: a scene is loaded.
    if (active == nullptr) {
        SceneLoadResult result;
        result.errors.add("", "", "", "there is no loaded scene to reload");
        result.errors.log();
        return result;
    }
    if (active->buildIndex() >= 0) return load(active->buildIndex(), LoadSceneMode::Single);
    return loadFrom(active->path(), active->name(), active->path(), -1, LoadSceneMode::Single);
}

SceneLoadResult SceneDirector::loadFrom(const std::filesystem::path& file, std::string name, std::string path,
                                        int buildIndex, LoadSceneMode mode) {
    SceneLoadResult result;
    World& world = layer_.world();
    const std::string label = FileLabel(layer_.assetRoot(), file);
    if (!files::Exists(file)) {
        result.errors.add(label, "", "", "no such scene file");
        result.errors.log();
        return result;
    }
    DocumentSources sources{layer_.assetRoot(), &layer_.settings(), &layer_.parsedFiles(), {}, {}, {}};
    std::unique_ptr<ObjectDocument> doc = documents_->Take(file, label, sources, result.errors);
    const bool readClean = result.errors.empty();
    DocumentBuilder builder(*doc, layer_.assets(), layer_.templates());
    builder.check(result.errors);
    if (!result.errors.empty()) {
        Log::Error("scene " + label + " is not loaded: it has " + std::to_string(result.errors.size()) +
                   " problem(s)");
        result.errors.log();
        documents_->Keep(file, std::move(doc), sources, readClean);
        return result;
    }

    Scene* keepActive = mode == LoadSceneMode::Additive && !loaded().empty() ? world.activeScene() : nullptr;
    if (mode == LoadSceneMode::Single)
        for (Scene* old : loaded()) unloadNow(*old);
    const int keepHandle = keepActive ? keepActive->handle() : 0;

    Scene* scene = world.CreateScene(std::move(name), std::move(path), buildIndex);
    const int handle = scene->handle();
    world.SetActiveScene(scene);
    builder.build(world, nullptr, result.errors);
    documents_->Keep(file, std::move(doc), sources, readClean);
    result.errors.log();  // Only what checking cannot foresee (a template that refers to itself).
    if (Scene* previous = world.sceneByHandle(keepHandle);
        previous != nullptr && mode == LoadSceneMode::Additive)
        world.SetActiveScene(previous);
    // Awake or OnEnable may have unloaded it again.
    result.scene = world.sceneByHandle(handle);
    if (result.scene != nullptr) sceneLoaded.Notify(*result.scene, mode);
    return result;
}

void SceneDirector::unloadNow(Scene& scene) {
    World& world = layer_.world();
    const SceneInfo info{scene.handle(), scene.name(), scene.path(), scene.buildIndex()};
    world.DestroySceneNow(&scene);
    // The world falls back to its first scene, which may be the template holder's.
    const std::vector<Scene*> rest = loaded();
    if (rest.empty())
        world.SetActiveScene(nullptr);
    else if (world.activeScene()->handle() == layer_.templates().holderScene())
        world.SetActiveScene(rest.front());
    sceneUnloaded.Notify(info);
}

bool SceneDirector::canUnload(int buildIndex) const {
    if (firstWithBuildIndex(buildIndex) == nullptr) {
        Log::Error("UnloadSceneAsync: no loaded scene has build index " + std::to_string(buildIndex));
        return false;
    }
    if (loaded().size() < 2) {
        Log::Error("UnloadSceneAsync: the scene with build index " + std::to_string(buildIndex) +
                   " is the last one loaded and stays");
        return false;
    }
    return true;
}

bool SceneDirector::unload(int buildIndex) {
    if (!canUnload(buildIndex)) return false;
    unloadNow(*firstWithBuildIndex(buildIndex));
    return true;
}

}  // namespace engine
