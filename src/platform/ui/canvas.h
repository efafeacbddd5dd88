#pragma once
// The root of a user interface: the objects below a `Canvas` are its elements, laid out over the
// whole screen and drawn over the 3D frame.
//
// Scaling. Elements are authored in reference pixels for a reference screen (1080 x 1920, a
// portrait phone). On the real screen everything is scaled by one factor, blended between
// "fit the width" and "fit the height" in log space by `matchWidthOrHeight` (0 = width,
// 1 = height), so a layout stays proportionate and readable on any screen.

#include <glm/vec2.hpp>
#include <vector>

#include "platform/core/component.h"
#include "platform/data/declare.h"

namespace engine {

class Canvas final : public Component {
public:
    static void Declare(TypeBuilder<Canvas>& type);

    glm::vec2 referenceResolution{1080.f, 1920.f};  // Reference pixels.
    float matchWidthOrHeight = 0.5f;                // 0 = width, 1 = height.
    int sortOrder = 0;                              // Higher draws on top and takes presses first.

    // Screen pixels per reference pixel for a screen of `width` x `height` pixels.
    float scaleFactor(int width, int height) const;

    // Canvases that are enabled and active, in the order they became so.
    static const std::vector<Canvas*>& live() { return live_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    static thread_local std::vector<Canvas*> live_;
};

}  // namespace engine
