#pragma once
// A text label of the user interface, laid out in its element's rectangle.

#include <string>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/data/declare.h"

namespace engine {

DECLARED_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
              LowerLeft, LowerCenter, LowerRight, );

class Text final : public Component {
public:
    static void Declare(TypeBuilder<Text>& type);

    float fontSize = 48.f;  // Reference pixels (line height).
    Color color = Color::Black();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;  // Wrap at the rectangle's width; otherwise one line that may overflow.

    const std::string& text() const { return text_; }
    void setText(std::string value) { text_ = std::move(value); }

private:
    std::string text_;
};

}  // namespace engine
