#pragma once
// What the user interface draws with. The window mode paints with Dear ImGui over the 3D frame
// (imgui_painter.h); the headless run has no painter and draws nothing. All positions are screen
// pixels, origin lower-left, y up.

#include <string_view>

#include "platform/core/color.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace engine {

class UiPainter {
public:
    virtual ~UiPainter() = default;
    virtual void beginFrame(int screenWidth, int screenHeight) = 0;
    virtual void fillRect(const UiRect& rect, const Color& color, float cornerRadius) = 0;
    // Text of line height `size` pixels, placed in `rect` by `alignment`; wraps at the
    // rectangle's width when `wrap` is set.
    virtual void text(const UiRect& rect, std::string_view text, float size, const Color& color,
                      TextAnchor alignment, bool wrap) = 0;
    virtual void endFrame() = 0;
};

}  // namespace engine
