#pragma once
// Text as rectangles: a built-in stroke font (printable ASCII) laid out as axis-aligned quads in
// label space, centred on the label's origin, X to the right and Y up, in units of the capital
// letter height (a capital or digit spans Y from -0.5 to 0.5). Characters outside printable
// ASCII show as '?'. Lines break at '\n'.

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace engine {

// One quad of a glyph: x, y of its lower-left corner, then width and height.
using GlyphRect = glm::vec4;

// Replaces `out` with the layout of `text`.
void LayoutText(std::string_view text, std::vector<GlyphRect>& out);

}  // namespace engine
