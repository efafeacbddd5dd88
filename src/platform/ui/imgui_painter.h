#pragma once
// The window mode's painter: draws the interface with Dear ImGui's OpenGL 3 renderer into the
// current GL context, over whatever the 3D renderer drew. Needs a current OpenGL 3.3 context for
// its whole life. ImGui is used only to draw: input reaches the interface through the engine's own
// pointer path, so the window and the headless run behave the same.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ui_painter.h"

namespace engine {

class ImGuiPainter final : public UiPainter {
public:
    // `fontFile`: a TrueType font for the interface, rasterised at a size that follows the screen
    // height; empty, or a file that cannot be read or is not a sound TrueType font, uses ImGui's
    // built-in font (with a warning naming the file).
    explicit ImGuiPainter(const std::string& fontFile = {});
    ~ImGuiPainter() override;
    ImGuiPainter(const ImGuiPainter&) = delete;
    ImGuiPainter& operator=(const ImGuiPainter&) = delete;

    void beginFrame(int screenWidth, int screenHeight) override;
    void fillRect(const UiRect& rect, const Color& color, float cornerRadius) override;
    void text(const UiRect& rect, std::string_view text, float size, const Color& color, TextAnchor alignment,
              bool wrap) override;
    void endFrame() override;

    bool usesFontFile() const;    // false: the built-in font stands in
    float atlasFontSize() const;  // the glyph height the current atlas was rasterised at

private:
    struct State;  // ImGui's font and the frame being drawn (kept out of this header).
    std::unique_ptr<State> state_;
};

}  // namespace engine
