/*
 * Writes authored fog and sky values to the active render settings and switches on one of two sets
 * of objects at start. Start touches the fog only when IsShowFog is set, while a direct call to
 * ChangeFogSettings writes it either way and so can also turn the fog off.
 */
#include "presentation/fog_settings.h"

#include "platform/core/game_object.h"
#include "platform/data/reflect.h"

namespace {

// An unset reference is skipped, so a variant may do without its scenery or its castle.
void Activate(const engine::Ref<engine::GameObject>& object) {
    if (object) object->SetActive(true);
}

}  // namespace

void FogSettings::Start() {
    if (IsShowFog) ChangeFogSettings();
    engine::RenderSettings& render = engine::RenderSettings::active();
    if (IsShowFirstEnvironment) {
        Activate(EnvironmentFirst);
        Activate(CastleFirst);
        // Assigned without a test, unlike the objects above, so an unset SkyboxFirst still
        // replaces the scene's sky.
        render.skybox = SkyboxFirst;
    } else {
        Activate(EnvironmentSecond);
        Activate(CastleSecond);
        render.skybox = SkyboxSecond;
    }
}

void FogSettings::ChangeFogSettings() {
    engine::RenderSettings& render = engine::RenderSettings::active();
    render.fog = IsShowFog;
    render.fogMode = Fog_Mode;
    render.fogColor = Fog_Color;
    render.fogStartDistance = Start_Distance;
    render.fogEndDistance = StartEnd_Distance;
}

void FogSettings::Declare(engine::TypeBuilder<FogSettings>& type) {
    type.name("FogSettings")
        .FIELD(IsShowFirstEnvironment)
        .FIELD(EnvironmentFirst)
        .FIELD(EnvironmentSecond)
        .FIELD(CastleFirst)
        .FIELD(CastleSecond)
        .FIELD(SkyboxFirst)
        .FIELD(SkyboxSecond)
        .FIELD(IsShowFog)
        .FIELD(Fog_Mode)
        .FIELD(Fog_Color)
        .FIELD(Start_Distance)
        .FIELD(StartEnd_Distance)
        .METHOD(ChangeFogSettings);
}
