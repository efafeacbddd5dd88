#include "presentation/theme_manager.h"

#include <cstdint>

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
