#pragma once
// The scene manager's state inside one data layer: loads and unloads scene files into the world
// and notifies listeners. SceneManager (scene_manager.h) is the static face game code uses.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/notifier.h"
#include "platform/data/scene_manager.h"

namespace engine {

class DataLayer;
class DocumentCache;

class SceneDirector {
public:
    explicit SceneDirector(DataLayer& layer);
    ~SceneDirector();

    SceneLoadResult load(int buildIndex, LoadSceneMode mode);
    SceneLoadResult load(std::string_view name, LoadSceneMode mode);
    SceneLoadResult loadFile(const std::filesystem::path& file, LoadSceneMode mode);
    SceneLoadResult reload();
    // Unloads now; false (with an error in the log) when there is no such scene or it is the
    // last one loaded.
    bool unload(int buildIndex);
    bool canUnload(int buildIndex) const;

    // Reads and checks a scene file without creating anything.
    DataErrors check(const std::filesystem::path& file) const;

    // Loaded scenes in load order (the template holder's scene is not one).
    std::vector<Scene*> loaded() const;

    Notifier<Scene&, LoadSceneMode> sceneLoaded;
    Notifier<const SceneInfo&> sceneUnloaded;

private:
    SceneLoadResult loadFrom(const std::filesystem::path& file, std::string name, std::string path,
                             int buildIndex, LoadSceneMode mode);
    void unloadNow(Scene& scene);
    Scene* firstWithBuildIndex(int buildIndex) const;

    DataLayer& layer_;
    std::unique_ptr<DocumentCache> documents_;  // Scene documents kept between loads.
};

}  // namespace engine
