#pragma once
// The scene manager: loads scenes from their files, by build index or name (the build list comes
// from the project settings) or by file, replacing every loaded scene (Single) or beside them
// (Additive); reloads; unloads; lists the loaded scenes; tells listeners when a scene was loaded
// or unloaded.
//
// Loads asked for during play (LoadScene, Reload, UnloadSceneAsync) happen at the end of the
// current frame, before its destructions: the scenes they replace get OnDisable/OnDestroy, the
// new scene's objects get Awake/OnEnable, and they Start and Update from the next frame on. The
// *Now forms load at once and are for start-up and tools, never for game components (they may
// destroy the caller).
//
// A scene with problems is never started: the load checks the whole file first and, on any
// problem, logs every one, creates nothing and leaves the loaded scenes as they were.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/world.h"
#include "platform/data/data_errors.h"
#include "platform/data/declare.h"

namespace engine {

DECLARED_ENUM(LoadSceneMode, Single = 0, Additive = 1);

// What is left of a scene once it is unloaded.
struct SceneInfo {
    int handle = 0;
    std::string name;
    std::string path;
    int buildIndex = -1;
};

struct SceneLoadResult {
    Scene* scene = nullptr;  // Null when the load failed.
    DataErrors errors;
    bool ok() const { return scene != nullptr; }
};

class SceneManager {
public:
    // At the end of the current frame.
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // `name` is a build-list scene's name ("GameScene") or path ("Scenes/GameScene"), or the name
    // of a loaded scene that came from a file outside the build list.
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadSceneFile(const std::filesystem::path& file, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads the active scene again from its file, replacing every loaded scene.
    static void Reload();
    // Starts unloading the first loaded scene with this build index; it goes at the end of the
    // frame. False (and an error in the log) when no such scene is loaded or it is the last one.
    static bool UnloadSceneAsync(int buildIndex);

    // At once.
    static SceneLoadResult LoadSceneNow(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static SceneLoadResult LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // A scene file that need not be in the build list (`laneclash --scene FILE`).
    static SceneLoadResult LoadSceneFileNow(const std::filesystem::path& file,
                                            LoadSceneMode mode = LoadSceneMode::Single);

    // Loaded scenes, in load order.
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    static Scene* GetActiveScene();
    static Scene* GetSceneByBuildIndex(int buildIndex);
    static Scene* GetSceneByName(std::string_view name);
    static int sceneCountInBuildSettings();

    // Listeners; the returned id removes them.
    static int AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> listener);
    static void RemoveSceneLoadedListener(int id);
    static int AddSceneUnloadedListener(std::function<void(const SceneInfo&)> listener);
    static void RemoveSceneUnloadedListener(int id);
};

}  // namespace engine
