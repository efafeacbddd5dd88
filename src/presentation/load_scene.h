#pragma once
// A "next level" / "retry" control: stops throwing and reloads the game scene (build index 0),
// replacing every loaded scene.

#include <string>

#include "platform/core/component.h"
#include "platform/data/declare.h"

class LoadScene : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<LoadScene>& type);

    // Kept for the authored data; the load always goes to build index 0.
    std::string sceneName = "GameScene";

    // Bound to a control.
    void LoadGivenScene();
};
