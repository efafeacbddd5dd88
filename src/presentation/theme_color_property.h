#pragma once
// ColorProperty: gives one renderer its own colour for a named material colour property, laid
// over the shared materials without changing them. Opaque black stands for "the material's own
// colour": it is replaced, once, by the main colour of one of the renderer's materials.

#include <string>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/data/declare.h"
#include "platform/render/mesh_renderer.h"

class ColorProperty : public engine::Script {
public:
    static void Declare(engine::TypeBuilder<ColorProperty>& type);

    std::string baseColorId = "_Color";  // the colour property to override
    engine::Color color = engine::Color::Black();
    engine::Ref<engine::MeshRenderer> renderer;  // cached; the renderer on the same object
    int materialIndex = 0;                       // the material whose main colour replaces opaque black

    void Awake() override;
    // Stores `value` and applies it (opaque black adopts the material's colour again).
    void ChangeColor(engine::Color value);

private:
    void apply();
};
