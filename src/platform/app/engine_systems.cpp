#include "platform/app/engine_systems.h"

#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/physics/physics_2d_world.h"
#include "platform/physics/physics_world.h"
#include "platform/render/renderer.h"
#include "platform/ui/imgui_painter.h"
#include "platform/ui/ui_system.h"

namespace engine {

EngineSystems::EngineSystems(World& w, bool headless, int width, int height, const std::string& uiFont,
                             PhysicsSettings physicsSettings)
    : world(w) {
    input.setScreenSize(width, height);
    input.addSource(&script);
    world.addSystem(&input);
    physics = std::make_unique<PhysicsWorld>(world, physicsSettings);  // Both join the world themselves.
    physics2d = std::make_unique<Physics2DWorld>(world);
    world.addSystem(&tweens);
    world.addSystem(&animation);
    renderer = headless ? Renderer::createHeadless(width, height) : Renderer::createGL(width, height);
    if (renderer) world.addSystem(renderer.get());
    ui = std::make_unique<UiSystem>(input);
    if (!headless && renderer) {
        painter = std::make_unique<ImGuiPainter>(uiFont);
        ui->setPainter(painter.get());
    }
    world.addSystem(ui.get());
    audio = std::make_unique<AudioSystem>(!headless);
    world.addSystem(audio.get());
}

EngineSystems::~EngineSystems() {
    world.removeSystem(audio.get());
    audio.reset();
    world.removeSystem(ui.get());
    ui->setPainter(nullptr);
    ui.reset();
    painter.reset();
    if (renderer) world.removeSystem(renderer.get());
    renderer.reset();
    world.removeSystem(&animation);
    world.removeSystem(&tweens);
    physics2d.reset();
    physics.reset();
    world.removeSystem(&input);
}

}  // namespace engine
