#pragma once
// Material: a shared data asset that says how a surface is shaded. Renderers hold materials in
// their shared-material lists; changing a material changes every renderer that shares it, while
// per-renderer overrides go through a MaterialPropertyBlock instead.
//
// Colour properties by name: "_Color" is the main colour (the `color` field); any other name
// ("_EmissionColor", or a sky material's "_SkyColor", "_HorizonColor", "_GroundColor") is kept in
// the `colors` list. Lit materials add "_EmissionColor" to their lit colour. Any material with a
// "_RimColor" blends it in toward its silhouette by the colour's alpha (an outline for small round
// things such as the throw's dots).

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/color.h"
#include "platform/data/asset.h"
#include "platform/data/declare.h"

namespace engine {

DECLARED_ENUM(ShaderKind,
              Lit,          // directional light + trilight ambient, fog
              Unlit,        // flat colour, fog
              SkyGradient,  // a sky: vertical gradient from ground through horizon to sky colour
              Road,         // lit, with road markings on a box's top face ("_LineColor", "_EdgeColor",
                            // "_ArenaColor"): kerbs and a dashed line on a lane, a frame and a ring on an
                            // arena (a piece not much longer than wide)
);

// One named colour of a material (authored).
struct MaterialColor {
    std::string name;
    Color value;
    static void Declare(TypeBuilder<MaterialColor>& type);
};

class Material final : public Asset {
public:
    static void Declare(TypeBuilder<Material>& type);

    static constexpr std::string_view kMainColor = "_Color";
    static constexpr std::string_view kEmissionColor = "_EmissionColor";
    static constexpr std::string_view kRimColor = "_RimColor";
    static constexpr std::string_view kLineColor = "_LineColor";
    static constexpr std::string_view kEdgeColor = "_EdgeColor";
    static constexpr std::string_view kArenaColor = "_ArenaColor";

    Color color = Color::White();  // the main colour, "_Color"
    ShaderKind shader = ShaderKind::Lit;
    std::vector<MaterialColor> colors;  // every other colour property

    void SetColor(std::string_view property, const Color& value);
    // The colour of `property`, or transparent black when the material has none.
    Color GetColor(std::string_view property) const;
    bool HasColor(std::string_view property) const;
    bool TryGetColor(std::string_view property, Color& out) const;
};

}  // namespace engine
