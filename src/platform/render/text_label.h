#pragma once
// TextLabel: a line (or lines) of text placed in the scene at its transform, such as a crowd's
// count or a gate's sign ("+10", "x2", "-5"). By default it faces the camera: it is drawn over
// the 3D frame at the point its transform projects to, with its world size kept within a range
// of screen sizes, fading out nearer or farther than set distances, giving way to badges and to
// the user interface (a label overlapping either is not drawn). A badge is such a label drawn on
// a rounded backing over every other label; it moves clear of the interface instead of fading.
// With `faceCamera` off a label lies in its transform's XY plane, read from behind (looking
// along +Z), and none of that applies.
// Glyphs come from the scene font (the game's TrueType face as signed-distance glyphs, sharp at
// any size; sdf_font.h), or the built-in stroke font before one is loaded, printable ASCII either
// way; they are laid out again only when the text or the scene font changes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/data/declare.h"
#include "platform/render/text_layout.h"

namespace engine {

class TextLabel final : public Component {
public:
    static void Declare(TypeBuilder<TextLabel>& type);

    Color color = Color::White();
    float fontSize = 1.f;  // height of a capital letter, world units, times the transform's scale
    bool faceCamera = true;
    // Camera-facing labels: bounds of the capital height on the screen, fractions of the screen
    // height (0 = no bound).
    float minScreenSize = 0.f, maxScreenSize = 0.f;
    // Camera-facing labels: fully shown between these distances from the camera (along its view,
    // world units; 0 = no bound), fading out over `fadeLength` beyond them.
    float hideNearerThan = 0.f, hideFartherThan = 0.f, fadeLength = 2.f;
    bool badge = false;
    Color backingColor{0.f, 0.f, 0.f, 0.6f};

    const std::string& text() const { return text_; }
    void setText(std::string text);

    // The laid-out glyph quads of the current text (label space, see text_layout.h).
    const std::vector<GlyphRect>& glyphs() const;

    void OnEnable() override;
    void OnDisable() override;
    ~TextLabel() override;

private:
    template <class>
    friend class ComponentList;

    std::string text_;
    mutable std::vector<GlyphRect> glyphs_;
    mutable std::string laidOut_;       // the text glyphs_ was made from
    mutable uint32_t laidOutFont_ = 0;  // the scene font's generation glyphs_ was laid out in
    mutable bool laidOutValid_ = false;
    int listSlot_ = -1;
};

}  // namespace engine
