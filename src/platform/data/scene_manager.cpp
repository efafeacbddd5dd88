#include "platform/data/scene_manager.h"

#include "platform/core/log.h"
#include "platform/data/data_layer.h"

namespace engine {

namespace {

SceneDirector* director(const char* operation) {
    DataLayer* layer = DataLayer::current();
    if (layer == nullptr) {
        Log::Error(std::string("SceneManager.") + operation +
                   ": no data layer is installed in the current world");
        return nullptr;
    }
    return &layer->scenes();
}

// Runs `work` on the director at the end of the current frame, if the layer is still there.
template <class Work>
void atFrameEnd(const char* operation, Work work) {
    if (director(operation) == nullptr) return;
    World& world = World::current();
    world.RunAtFrameEnd([&world, work = std::move(work)]() {
        if (DataLayer* layer = DataLayer::of(world)) work(layer->scenes());
    });
}

SceneLoadResult failed(const char* operation) {
    SceneLoadResult result;
    result.errors.add("", "", "", std::string("SceneManager.") + operation + ": no data layer");
    return result;
}

}  // namespace

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    atFrameEnd("LoadScene", [=](SceneDirector& d) { d.load(buildIndex, mode); });
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    atFrameEnd("LoadScene", [name = std::string(name), mode](SceneDirector& d) { d.load(name, mode); });
}

void SceneManager::LoadSceneFile(const std::filesystem::path& file, LoadSceneMode mode) {
    atFrameEnd("LoadSceneFile", [file, mode](SceneDirector& d) { d.loadFile(file, mode); });
}

void SceneManager::Reload() {
    atFrameEnd("Reload", [](SceneDirector& d) { d.reload(); });
}

bool SceneManager::UnloadSceneAsync(int buildIndex) {
    SceneDirector* d = director("UnloadSceneAsync");
    if (d == nullptr || !d->canUnload(buildIndex)) return false;
    atFrameEnd("UnloadSceneAsync", [buildIndex](SceneDirector& later) { later.unload(buildIndex); });
    return true;
}

SceneLoadResult SceneManager::LoadSceneNow(int buildIndex, LoadSceneMode mode) {
    SceneDirector* d = director("LoadSceneNow");
    return d ? d->load(buildIndex, mode) : failed("LoadSceneNow");
}

SceneLoadResult SceneManager::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
    SceneDirector* d = director("LoadSceneNow");
    return d ? d->load(name, mode) : failed("LoadSceneNow");
}

SceneLoadResult SceneManager::LoadSceneFileNow(const std::filesystem::path& file, LoadSceneMode mode) {
    SceneDirector* d = director("LoadSceneFileNow");
    return d ? d->loadFile(file, mode) : failed("LoadSceneFileNow");
}

int SceneManager::sceneCount() {
    SceneDirector* d = director("sceneCount");
    return d ? static_cast<int>(d->loaded().size()) : 0;
}

Scene* SceneManager::GetSceneAt(int index) {
    SceneDirector* d = director("GetSceneAt");
    if (d == nullptr) return nullptr;
    const std::vector<Scene*> scenes = d->loaded();
    return index >= 0 && index < static_cast<int>(scenes.size()) ? scenes[static_cast<size_t>(index)]
                                                                 : nullptr;
}

Scene* SceneManager::GetActiveScene() {
    SceneDirector* d = director("GetActiveScene");
    if (d == nullptr || d->loaded().empty()) return nullptr;
    return World::current().activeScene();
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
    SceneDirector* d = director("GetSceneByBuildIndex");
    if (d == nullptr) return nullptr;
    for (Scene* s : d->loaded())
        if (s->buildIndex() == buildIndex) return s;
    return nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    SceneDirector* d = director("GetSceneByName");
    if (d == nullptr) return nullptr;
    for (Scene* s : d->loaded())
        if (s->name() == name) return s;
    return nullptr;
}

int SceneManager::sceneCountInBuildSettings() {
    DataLayer* layer = DataLayer::current();
    return layer ? static_cast<int>(layer->settings().buildScenes.size()) : 0;
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> listener) {
    SceneDirector* d = director("sceneLoaded");
    return d ? d->sceneLoaded.Add(std::move(listener)) : 0;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    if (DataLayer* layer = DataLayer::current()) layer->scenes().sceneLoaded.Remove(id);
}

int SceneManager::AddSceneUnloadedListener(std::function<void(const SceneInfo&)> listener) {
    SceneDirector* d = director("sceneUnloaded");
    return d ? d->sceneUnloaded.Add(std::move(listener)) : 0;
}

void SceneManager::RemoveSceneUnloadedListener(int id) {
    if (DataLayer* layer = DataLayer::current()) layer->scenes().sceneUnloaded.Remove(id);
}

}  // namespace engine
