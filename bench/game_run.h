#pragma once
// A headless run of the shipped game on the engine systems of a real run, with its own empty
// data folder, for benchmarks that load the game scene.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game_types.h"
#include "persistence/game_manager.h"
#include "platform/app/engine_systems.h"
#include "platform/app/register_engine_types.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/data/data_folder.h"
#include "platform/data/data_layer.h"
#include "platform/data/preferences.h"
#include "platform/physics/physics_world.h"
#include "platform/services/services.h"

// A headless run of the shipped game with its own empty data folder.
struct GameRun {
    GameRun() {
        engine::Log::setConsoleEnabled(false);
        folder =
            std::filesystem::temp_directory_path() / ("laneclash-bench-game-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::DataFolder::Set(folder);
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        engine::Random::InitState(7);
        engine::Services::Provide(std::make_unique<engine::Analytics>());
        // The world owns the run: its stores, services, systems and data layer.
        systems = &world.emplaceSlot<engine::EngineSystems>(world, true, 540, 960);
        data = &world.emplaceSlot<engine::DataLayer>(world,
                                                     std::filesystem::path(LANECLASH_SOURCE_DIR) / "assets");
        systems->physics->setGravity(data->settings().gravity);
        systems->physics->setLayerMatrix(data->settings().layerCollisionMasks);
    }
    ~GameRun() {
        world.Clear();  // objects go while their data folder is there (OnDestroy may save)
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    engine::World world;
    engine::EngineSystems* systems = nullptr;  // Owned by the world.
    engine::DataLayer* data = nullptr;         // Owned by the world.
};
