#pragma once
// A world with every game and engine type registered, a fresh data folder (save file and
// preference store) and a data layer whose build list holds one scene, "Screen" (build index 0),
// written by each test that needs a scene file. Objects made in code land in an empty scene.

#include <filesystem>
#include <memory>
#include <string>

#include "game_types.h"
#include "persistence/game_manager.h"
#include "persistence/temp_data_folder.h"
#include "platform/app/register_engine_types.h"
#include "platform/core/time.h"
#include "platform/data/data_layer.h"
#include "platform/data/files.h"
#include "platform/services/services.h"

namespace settings_test {

class SettingsTest : public persistence_test::TempDataFolderTest {
protected:
    SettingsTest() {
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        write("ProjectSettings.json", R"({ "scenes": ["Scenes/Screen"] })");
        write("Scenes/Screen.scene.json", R"({ "objects": [] })");
        data = engine::InstallDataLayer(world, assets);
    }
    ~SettingsTest() override {
        world.Clear();
        data.reset();
    }

    void write(const std::string& file, const std::string& text) {
        std::filesystem::create_directories((assets / file).parent_path());
        engine::files::WriteFileAtomic(assets / file, text);
    }

    engine::GameObject* make(const std::string& name, engine::GameObject* parent = nullptr) {
        return world.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    }

    std::filesystem::path assets = folder / "assets";
    std::unique_ptr<engine::DataLayer> data;
};

}  // namespace settings_test
