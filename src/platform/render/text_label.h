#pragma once
// TextLabel: a line (or lines) of text placed in the scene at its transform, such as a crowd's
// count or a gate's sign ("+10", "x2", "-5"). By default it turns to face the camera; with
// `faceCamera` off it lies in its transform's XY plane, read from behind (looking along +Z).
// Glyphs come from the built-in stroke font (printable ASCII) and are laid out again only when
// the text changes.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/render/text_layout.h"

namespace engine {

class TextLabel final : public Component {
public:
    Color color = Color::White();
    float fontSize = 1.f;  // height of a capital letter, world units, times the transform's scale
    bool faceCamera = true;

    const std::string& text() const { return text_; }
    void setText(std::string text);

    // The laid-out glyph quads of the current text (label space, see text_layout.h).
    const std::vector<GlyphRect>& glyphs() const;

    void OnEnable() override;
    void OnDisable() override;
    ~TextLabel() override;

private:
    friend void RegisterRenderTypes();
    template <class>
    friend class ComponentList;

    std::string text_;
    mutable std::vector<GlyphRect> glyphs_;
    mutable std::string laidOut_;  // the text glyphs_ was made from
    mutable bool laidOutValid_ = false;
    int listSlot_ = -1;
};

}  // namespace engine
