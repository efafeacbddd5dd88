#include "presentation/theme_manager.h"

#include <cstdint>

#include "platform/data/reflect.h"
#include "platform/render/render_settings.h"

void ThemeManager::Start() {
    if (_themeColor.empty()) return;
    // The remainder keeps the sign of the level, so a level below 1 names no theme.
    const int64_t index = (int64_t{_startLevel.Value()} - 1) % static_cast<int64_t>(_themeColor.size());
    ApplyTheme(static_cast<int>(index));
}

void ThemeManager::ApplyTheme(int themeIndex) {
    if (themeIndex < 0 || themeIndex >= static_cast<int>(_themeColor.size())) return;
    const LightColor& light = _themeColor[static_cast<size_t>(themeIndex)].lightColor;
    engine::RenderSettings& render = engine::RenderSettings::active();
    render.ambientSkyColor = light.lightColor;
    render.ambientEquatorColor = light.equatorColor;
    render.ambientGroundColor = light.groundColor;
    render.fogColor = light.fogColor;
}

void ThemeManager::EnvironmentColor::Declare(engine::TypeBuilder<ThemeManager::EnvironmentColor>& type) {
    type.name("ThemeManager.EnvironmentColor");
}

void ThemeManager::LevelColor::Declare(engine::TypeBuilder<ThemeManager::LevelColor>& type) {
    type.name("ThemeManager.LevelColor");
}

void ThemeManager::Materials::Declare(engine::TypeBuilder<ThemeManager::Materials>& type) {
    type.name("ThemeManager.Materials");
}

void ThemeManager::LightColor::Declare(engine::TypeBuilder<ThemeManager::LightColor>& type) {
    type.name("ThemeManager.LightColor")
        .FIELD(lightColor)
        .FIELD(equatorColor)
        .FIELD(groundColor)
        .FIELD(fogColor);
}

void ThemeManager::ThemeColor::Declare(engine::TypeBuilder<ThemeManager::ThemeColor>& type) {
    type.name("ThemeManager.ThemeColor").FIELD(environment).FIELD(lightColor).FIELD(LevelColor);
}

void ThemeManager::Declare(engine::TypeBuilder<ThemeManager>& type) {
    type.name("ThemeManager").FIELD(_themeColor).FIELD(materials).FIELD(_startLevel).METHOD(ApplyTheme);
}
