#pragma once
// The scene's lighting environment: ambient light, fog and the sky. One set is active for the
// process; the renderer reads it every frame, the game's theme and fog components write it.

#include "platform/core/color.h"
#include "platform/data/asset.h"
#include "platform/data/declare.h"
#include "platform/render/material.h"

namespace engine {

DECLARED_ENUM(AmbientMode,
              Trilight,  // sky colour from above, equator colour sideways, ground colour from below
              Flat,      // the sky colour from every direction
);

DECLARED_ENUM(FogMode,
              Linear,              // none before fogStartDistance, full at fogEndDistance
              Exponential,         // 1 - exp(-density * distance)
              ExponentialSquared,  // 1 - exp(-(density * distance)^2)
);

struct RenderSettings {
    AmbientMode ambientMode = AmbientMode::Trilight;
    // Defaults bright enough that the faces the sun misses still show their colour; a level's
    // theme sets its own.
    Color ambientSkyColor{0.30f, 0.32f, 0.36f, 1.f};
    Color ambientEquatorColor{0.26f, 0.27f, 0.29f, 1.f};
    Color ambientGroundColor{0.13f, 0.12f, 0.11f, 1.f};

    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
    float fogStartDistance = 0.f;  // world units from the camera
    float fogEndDistance = 300.f;  // world units from the camera
    float fogDensity = 0.01f;      // per world unit

    // The sky drawn behind everything by cameras that clear to the sky. A material of kind
    // SkyGradient; without one, a plain day sky (blue overhead, pale at the horizon).
    AssetRef<Material> skybox;

    // The settings the renderer uses.
    static RenderSettings& active();
    // Back to the defaults above (a new scene, a test).
    static void ResetToDefaults() { active() = RenderSettings{}; }
    static void Declare(TypeBuilder<RenderSettings>& type);
};

}  // namespace engine
