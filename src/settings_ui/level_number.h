#pragma once
// The settings screen's level entry: a whole number typed here becomes the stored level number
// (written to the save file at once) and the screen reloads the scene when it closes. Text that
// is not a level number (a whole number from 1 to the highest level) is ignored.

#include <string>

#include "platform/core/component.h"
#include "platform/data/declare.h"

class Settings;

class LevelNumber : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<LevelNumber>& type);

    // The nearest Settings on this object or above it, found at start.
    engine::Ref<Settings> settings;

    void Start() override;

    // Bound to the text entry's value-changed (or end-of-edit) notification.
    void OnValueChanged(const std::string& value);
};
