/*
 * Keeps a label's laid-out glyphs in step with its text and the scene font, and lists the label
 * for drawing while it is enabled.
 */
#include "platform/render/text_label.h"

#include "platform/data/reflect.h"
#include "platform/render/render_registry.h"
#include "platform/render/sdf_font.h"

namespace engine {

void TextLabel::setText(std::string text) {
    // No layout happens here; going from "9" to "10" and back before glyphs() is called costs
    // none.
    text_ = std::move(text);
}

const std::vector<GlyphRect>& TextLabel::glyphs() const {
    // Compared rather than flagged, so a text written straight into the field by the data loader
    // is laid out too.
    const uint32_t font = SceneFontGeneration();
    if (!laidOutValid_ || laidOut_ != text_ || laidOutFont_ != font) {
        LayoutText(text_, glyphs_);
        laidOut_ = text_;
        // This generation was read before the layout, so a font set meanwhile makes the next call
        // lay out again.
        laidOutFont_ = font;
        laidOutValid_ = true;
    }
    return glyphs_;
}

void TextLabel::OnEnable() {
    RenderRegistry::get().textLabels.add(this);
}
void TextLabel::OnDisable() {
    RenderRegistry::get().textLabels.remove(this);
}
TextLabel::~TextLabel() {
    // Covers a label destroyed while still listed, which would leave a dangling pointer; after
    // OnDisable() it is a second remove.
    RenderRegistry::get().textLabels.remove(this);
}

void TextLabel::Declare(TypeBuilder<TextLabel>& type) {
    type.name("TextLabel")
        .FIELD_AS(text_, "text")
        .FIELD(color)
        .FIELD(fontSize)
        .FIELD(faceCamera)
        .FIELD(minScreenSize)
        .FIELD(maxScreenSize)
        .FIELD(hideNearerThan)
        .FIELD(hideFartherThan)
        .FIELD(fadeLength)
        .FIELD(badge)
        .FIELD(backingColor)
        .METHOD_AS(setText, "SetText");
}

}  // namespace engine
