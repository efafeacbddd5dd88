#pragma once
// Text as rectangles, laid out in label space, centred on the label's origin, X to the right and
// Y up, in units of the capital letter height (a capital spans Y from -0.5 to 0.5 on a one-line
// label). Lines break at '\n' (the scene font centres each line, the stroke font the block). The glyphs come
// from the scene font (a TrueType face as signed-distance glyphs, sdf_font.h) once one is loaded, else from a
// built-in stroke font. Characters outside printable ASCII show as '?'.

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace engine {

// One quad of text. `rect` is the ink: x, y of its lower-left corner, then width and height. A
// glyph of the scene font has its atlas rectangle in `uv` (u0, v0, u1, v1) and is drawn over its
// ink grown by the font's pad(); a stroke of the built-in font has a zero `uv` and is drawn
// solid.
struct GlyphRect {
    glm::vec4 rect{0.f};
    glm::vec4 uv{0.f};
    bool operator==(const GlyphRect& o) const { return rect == o.rect && uv == o.uv; }
    bool operator!=(const GlyphRect& o) const { return !(*this == o); }
};

// Replaces `out` with the layout of `text` in the current scene font.
void LayoutText(std::string_view text, std::vector<GlyphRect>& out);

}  // namespace engine
