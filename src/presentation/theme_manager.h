#pragma once
// Picks the colour theme of the level being played and applies its light colours: the ambient
// sky, equator and ground colours and the fog colour of the render settings. Themes repeat
// through the list by level number: level 1 takes theme 0.

#include <vector>

#include "core/generic_reference.h"
#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/data/declare.h"

class ThemeManager : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<ThemeManager>& type);

    struct EnvironmentColor {
        static void Declare(engine::TypeBuilder<ThemeManager::EnvironmentColor>& type);
    };
    struct LevelColor {
        static void Declare(engine::TypeBuilder<ThemeManager::LevelColor>& type);
    };
    struct Materials {
        static void Declare(engine::TypeBuilder<ThemeManager::Materials>& type);
    };

    struct LightColor {
        engine::Color lightColor = engine::Color::Black();    // ambient sky colour
        engine::Color equatorColor = engine::Color::Black();  // ambient equator colour
        engine::Color groundColor = engine::Color::Black();   // ambient ground colour
        engine::Color fogColor = engine::Color::Black();
        static void Declare(engine::TypeBuilder<ThemeManager::LightColor>& type);
    };

    struct ThemeColor {
        ThemeManager::EnvironmentColor environment;
        ThemeManager::LightColor lightColor;
        ThemeManager::LevelColor LevelColor;
        static void Declare(engine::TypeBuilder<ThemeManager::ThemeColor>& type);
    };

    std::vector<ThemeColor> _themeColor;
    Materials materials;
    GenericReference<int> _startLevel;  // the level number, counted from 1

    // Applies the theme of `_startLevel`, read after the level manager set it up.
    void Start() override;
    // Applies the light colours of one theme; an index outside the list changes nothing.
    void ApplyTheme(int themeIndex);

    // Hooks for the environment and level colours of a theme; nothing applies them yet.
    void UpdateEnvironmentColor(EnvironmentColor) {}
    void UpdateLevelColor(LevelColor) {}
};
