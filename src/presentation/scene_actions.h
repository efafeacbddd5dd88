#pragma once
// Invokes authored response lists whenever any scene is loaded or unloaded, while enabled.

#include "platform/core/component.h"
#include "platform/data/declare.h"
#include "platform/data/response_list.h"
#include "platform/data/scene_manager.h"

class SceneActions : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<SceneActions>& type);

    engine::ResponseList<> OnLevelLoaded;
    engine::ResponseList<> OnLevelUnloaded;

    // The notification handlers; which scene it was does not matter.
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    void OnSceneUnloaded(const engine::SceneInfo& scene);

    void OnEnable() override;
    void OnDisable() override;

private:
    int loadedListener = 0;
    int unloadedListener = 0;
};
