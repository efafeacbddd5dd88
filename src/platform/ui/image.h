#pragma once
// A filled rectangle with optional rounded corners: panels, backgrounds, toggle lamps. Drawn
// while its object is active and the component enabled.

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/data/declare.h"

namespace engine {

class Image final : public Component {
public:
    static void Declare(TypeBuilder<Image>& type);

    Color color = Color::White();
    float cornerRadius = 0.f;  // Reference pixels; 0 = square corners.
    // When set, a press on the image belongs to the user interface (a modal background, say),
    // so it does not reach game code. Off by default: a full-screen panel lets presses through.
    bool raycastTarget = false;

    void setColor(const Color& c) { color = c; }
};

}  // namespace engine
