#pragma once
// Sets the level's fog from authored values and shows one of two environment variants (its
// scenery, its castle and its sky) when the level starts.

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/data/asset.h"
#include "platform/data/declare.h"
#include "platform/render/material.h"
#include "platform/render/render_settings.h"

namespace engine {
class GameObject;
}

class FogSettings : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<FogSettings>& type);

    bool IsShowFirstEnvironment = false;
    engine::Ref<engine::GameObject> EnvironmentFirst;
    engine::Ref<engine::GameObject> EnvironmentSecond;
    engine::Ref<engine::GameObject> CastleFirst;
    engine::Ref<engine::GameObject> CastleSecond;
    engine::AssetRef<engine::Material> SkyboxFirst;
    engine::AssetRef<engine::Material> SkyboxSecond;
    bool IsShowFog = false;
    engine::FogMode Fog_Mode = engine::FogMode::Linear;
    engine::Color Fog_Color = engine::Color::White();
    float Start_Distance = 25.f;      // where linear fog begins (world units from the camera)
    float StartEnd_Distance = 127.f;  // where linear fog is complete

    // Applies the fog when IsShowFog (otherwise the scene's fog stays as it is), then activates
    // the chosen variant and sets its sky. The other variant keeps its authored active state.
    void Start() override;
    // Writes every fog field, the switch included, to the render settings.
    void ChangeFogSettings();
};
