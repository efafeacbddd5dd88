#pragma once
// The settings screen's root. While it is enabled the match is paused (the level controller's
// IsGamePlaying false, time scale 0); disabling it restores the time scale. Closing the screen
// reloads the scene when stored progress was changed while it was open.

#include "platform/core/component.h"
#include "platform/data/declare.h"

class Settings : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<Settings>& type);

    // Set by a level entry or a progress reset; consumed by the next OnClose.
    bool hasToReload = false;

    void OnEnable() override;
    void OnDisable() override;

    // Bound to the screen's close button. Play resumes unless the main menu is showing.
    void OnClose();
};
