#pragma once
// The settings screen's progress reset: the save file is deleted and written again with level 1
// (every other stored value is kept, since the store holds them in memory), and the screen
// reloads the scene when it closes.

#include "platform/core/component.h"
#include "platform/data/declare.h"

class Settings;

class ResetData : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<ResetData>& type);

    // The nearest Settings on this object or above it, found at start.
    engine::Ref<Settings> settings;

    void Start() override;

    // Bound to the reset button.
    void ResetFullGame();
};
