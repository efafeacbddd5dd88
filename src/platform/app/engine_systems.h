#pragma once
// The engine's frame-loop systems for one run, installed into the world in frame-loop order and
// taken out again in reverse: input, physics (3D, then 2D), tweens, animation, rendering, user interface,
// audio. Within a phase systems run in the order added, so in the render phase the 3D frame is
// drawn first, the interface over it, and audio hands its state over last.

#include <memory>
#include <string>

#include "platform/animation/animation_system.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/physics_world.h"
#include "platform/tween/tween_system.h"

namespace engine {

class AudioSystem;
class Physics2DWorld;
class Renderer;
class UiPainter;
class UiSystem;
class World;

struct EngineSystems {
    // Window mode (`headless` false) needs the window's OpenGL context current: it draws with
    // OpenGL and opens the sound device. `uiFont` is a TrueType file for the interface (empty or
    // unreadable: the built-in font). `physicsSettings` sizes the physics pools up front.
    // Check `ready()` afterwards.
    EngineSystems(World& world, bool headless, int width, int height, const std::string& uiFont = {},
                  PhysicsSettings physicsSettings = {});
    ~EngineSystems();
    EngineSystems(const EngineSystems&) = delete;
    EngineSystems& operator=(const EngineSystems&) = delete;

    // False when the OpenGL renderer could not start (the reason is logged).
    bool ready() const { return renderer != nullptr; }

    World& world;
    InputSystem input;
    ScriptedInput
        script;  // The scripted pointer (autoplay), read in the input phase after the window's events.
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<Physics2DWorld> physics2d;
    TweenSystem tweens;
    AnimationSystem animation;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<UiPainter> painter;  // Null headless.
    std::unique_ptr<UiSystem> ui;
    std::unique_ptr<AudioSystem> audio;
};

}  // namespace engine
