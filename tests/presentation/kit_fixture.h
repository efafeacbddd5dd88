#pragma once
// A world with every game and engine type registered and a data layer over a fresh asset folder
// whose build list holds two small scenes: "Level" (build index 0, one object "LevelMarker") and
// "Extra" (build index 1, one object "ExtraMarker").

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game_types.h"
#include "persistence/temp_data_folder.h"
#include "platform/app/register_engine_types.h"
#include "platform/data/data_layer.h"
#include "platform/data/files.h"
#include "platform/data/scene_manager.h"

namespace kit_test {

class KitTest : public persistence_test::TempDataFolderTest {
protected:
    KitTest() {
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        write("ProjectSettings.json", R"({ "scenes": ["Scenes/Level", "Scenes/Extra"] })");
        write("Scenes/Level.scene.json", R"({ "objects": [ { "name": "LevelMarker" } ] })");
        write("Scenes/Extra.scene.json", R"({ "objects": [ { "name": "ExtraMarker" } ] })");
        data = engine::InstallDataLayer(world, assets);
    }
    ~KitTest() override {
        world.Clear();
        data.reset();
    }

    void write(const std::string& file, const std::string& text) {
        std::filesystem::create_directories((assets / file).parent_path());
        engine::files::WriteFileAtomic(assets / file, text);
    }

    static std::vector<std::string> loadedScenes() {
        std::vector<std::string> names;
        for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
            names.push_back(engine::SceneManager::GetSceneAt(i)->name());
        return names;
    }

    std::filesystem::path assets = folder / "assets";
    std::unique_ptr<engine::DataLayer> data;
};

}  // namespace kit_test
