#pragma once
// Internal to the renderer: one frame as data, built on the CPU from the scene and handed to a
// backend, which turns each entry into exactly one draw call. Instances that share a mesh and a
// material form one batch, so the number of draw calls depends on how many kinds of thing are on
// screen, never on how many of each. The buffers are kept from frame to frame; a steady frame
// reuses them without allocating.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh_library.h"

namespace engine {

// One drawn mesh: its model matrix and main colour (an instanced vertex attribute each).
struct MeshInstance {
    // Left unset: the draw list sizes its buffer each frame and fills every entry.
    MeshInstance() {}
    MeshInstance(const glm::mat4& model, const glm::vec4& color) : model(model), color(color) {}
    glm::mat4 model;
    glm::vec4 color;
};

// One quad of text: origin + right * (x + u * w) + up * (y + v * h), u and v in [0, 1]. In the
// world for world labels; in screen pixels (origin lower-left) for the overlay. A quad with a
// corner radius is a rounded backing (a badge's), drawn without outline. A glyph of the scene
// font has its atlas rectangle in `uv` and is drawn over its rect grown by the font's pad; a
// zero `uv` is a solid quad (a stroke of the built-in font, a backing).
struct GlyphInstance {
    glm::vec3 origin;
    glm::vec3 right;  // world units (or pixels) per label unit
    glm::vec3 up;
    glm::vec4 rect;  // x, y, w, h in label units
    glm::vec4 color;
    float radius = 0.f;  // label units; 0 for a glyph
    glm::vec4 uv{0.f};   // u0, v0, u1, v1 in the scene font's atlas
};

class SdfFont;
class TextLabel;

// Where a camera-facing label lies on the screen this frame (pixels, origin lower-left), and how
// opaque it is drawn after fading; for tests and tools.
struct LabelOnScreen {
    const TextLabel* label;
    glm::vec4 rect;  // min x, min y, max x, max y
    float opacity;
    bool badge;
};

// Instances [first, first + count) of `instances`, drawn with one mesh and one material.
struct Batch {
    MeshId mesh;
    const Material* material;  // never null; valid for this frame only
    uint32_t first;
    uint32_t count;
};

enum class FogShading : int { Off = 0, Linear = 1, Exponential = 2, ExponentialSquared = 3 };

struct DrawList {
    int width = 1, height = 1;  // viewport, pixels
    bool hasCamera = false;

    glm::mat4 view{1.f}, projection{1.f}, viewProjection{1.f};
    glm::vec3 cameraPosition{0.f}, cameraRight{1, 0, 0}, cameraUp{0, 1, 0};

    glm::vec4 clearColor{0, 0, 0, 1};
    bool drawSky = false;
    glm::vec3 skyTop{0.f}, skyHorizon{0.f}, skyBottom{0.f};

    glm::vec3 lightDirection{0, -1, 0};  // direction the light travels
    glm::vec3 lightColor{0.f};           // colour times intensity; zero without a light
    glm::vec3 ambientSky{0.f}, ambientEquator{0.f}, ambientGround{0.f};

    FogShading fog = FogShading::Off;
    glm::vec3 fogColor{0.5f};
    float fogStart = 0.f, fogEnd = 300.f, fogDensity = 0.01f;

    std::vector<Batch> batches;
    std::vector<MeshInstance> instances;
    const SdfFont* font = nullptr;      // the scene font the glyphs' atlas rectangles refer to
    std::vector<GlyphInstance> glyphs;  // world labels
    // The screen overlay, in pixels, drawn over the 3D frame in this order: the camera-facing
    // labels [0, backingsFirst), the badges' backings [backingsFirst, badgeGlyphsFirst), the
    // badges' text [badgeGlyphsFirst, end).
    std::vector<GlyphInstance> overlay;
    uint32_t backingsFirst = 0, badgeGlyphsFirst = 0;
    std::vector<LabelOnScreen> labelsOnScreen;
    int particleCount = 0;

    // The sky, one per batch, one for world text, up to five for the overlay (outlines and fills
    // of labels, backings, outlines and fills of badges).
    int drawCallCount() const {
        const int overlayCalls = (backingsFirst > 0 ? 2 : 0) + (badgeGlyphsFirst > backingsFirst ? 1 : 0) +
                                 (overlay.size() > badgeGlyphsFirst ? 2 : 0);
        return (drawSky ? 1 : 0) + static_cast<int>(batches.size()) + (glyphs.empty() ? 0 : 1) + overlayCalls;
    }
};

}  // namespace engine
