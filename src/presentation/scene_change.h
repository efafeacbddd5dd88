#pragma once
// Loads or unloads one scene of the build list by its index; both operations are bound to
// controls or response lists.

#include "platform/core/component.h"
#include "platform/data/declare.h"
#include "platform/data/scene_manager.h"

class SceneChange : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<SceneChange>& type);

    int SceneBuildIndex = 0;
    // Single replaces every loaded scene; Additive adds the scene beside them.
    engine::LoadSceneMode mode = engine::LoadSceneMode::Single;

    void LoadScene();
    // Returns at once; the scene goes at the end of the frame.
    void UnloadScene();
};
