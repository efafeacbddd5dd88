#pragma once
// User interface: retained components in the scene, laid out by anchored rectangles and drawn
// over the 3D frame.
//
// Model. A `Canvas` object is the root of one interface; the objects below it are its elements,
// each placed by its `RectTransform` (anchors in its parent's rectangle, offsets in reference
// pixels) and scaled as a whole from the canvas's reference resolution to the real screen.
// Elements are components on those objects: `Image` (a filled, optionally rounded rectangle),
// `Text`, `Button`, `Slider`, `InputField`. An element shows while its object is active and the
// component enabled; children draw over their parent, later siblings over earlier ones.
//
// The `UiSystem` hit-tests presses against the laid-out rectangles itself, so buttons, sliders
// and text entries work in headless runs and tests through scripted input exactly as in the
// window; a press that lands on the interface never reaches game code (platform/input). Dear
// ImGui only draws, in window mode. The interface keeps no time of its own: it works while the
// game's time scale is 0 (the settings screen pauses the game that way).

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_system.h"
