#pragma once
// A text label of the user interface, laid out in its element's rectangle.

#include <string>

#include "platform/core/color.h"
#include "platform/core/component.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text final : public Component {
public:
    float fontSize = 48.f;  // Reference pixels (line height).
    Color color = Color::Black();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;  // Wrap at the rectangle's width; otherwise one line that may overflow.

    const std::string& text() const { return text_; }
    void setText(std::string value) { text_ = std::move(value); }

private:
    friend void RegisterUiTypes();
    std::string text_;
};

}  // namespace engine
