#include "presentation/theme_manager.h"

#include "platform/render/render_settings.h"

void ThemeManager::Start() {
    if (_themeColor.empty()) return;
    // The remainder keeps the sign of the level, so a level below 1 names no theme.
    const int index = (_startLevel.Value() - 1) % static_cast<int>(_themeColor.size());
    ApplyTheme(index);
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
