#pragma once
// A headless run of the game on the full engine systems (input with a scripted pointer, physics,
// tweens, animation, the headless renderer, the interface, audio) over one asset folder, with a
// fresh data folder per test: the scene loader builds the scene as the app does, and the test
// steps it frame by frame.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "game_types.h"
#include "match/level_controller.h"
#include "match/player_controller.h"
#include "persistence/game_manager.h"
#include "persistence/temp_data_folder.h"
#include "platform/app/engine_systems.h"
#include "platform/app/register_engine_types.h"
#include "platform/core/random.h"
#include "platform/data/data_layer.h"
#include "platform/data/scene_manager.h"
#include "platform/physics/physics_world.h"
#include "platform/services/services.h"

namespace e2e {

class EngineRun : public persistence_test::TempDataFolderTest {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;
    static constexpr float kFrame = 0.02f;

    explicit EngineRun(const std::filesystem::path& assetRoot) {
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        engine::Random::InitState(7);
        engine::Services::Provide(std::make_unique<engine::Analytics>());  // events in memory
        // Each test is a new run: its world owns the game manager, the stores, the services,
        // the systems and the data layer (which goes first and clears the world while the
        // systems still exist).
        systems = &world.emplaceSlot<engine::EngineSystems>(world, true, kWidth, kHeight);
        data = &world.emplaceSlot<engine::DataLayer>(world, assetRoot);
        systems->physics->setGravity(data->settings().gravity);
        systems->physics->setLayerMatrix(data->settings().layerCollisionMasks);
    }
    ~EngineRun() override { world.Clear(); }  // objects go while the data folder is there

    // Loads the build's first scene and lets it settle on its main menu.
    void Load() {
        const engine::SceneLoadResult loaded = engine::SceneManager::LoadSceneNow(0);
        ASSERT_TRUE(loaded.ok()) << loaded.errors.text();
        level = LevelController::Instance.get();
        ASSERT_NE(level, nullptr);
        player = level->PlayerController.get();
        opponent = level->AIController.get();
        step(5);
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    // Steps until `done` holds, at most `seconds` of play; false when it never did.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }

    // Inactive objects too (the world's own search skips them).
    engine::GameObject* Find(const std::string& name) const {
        for (engine::GameObject* o : world.objects())
            if (o != nullptr && o->name() == name) return o;
        return nullptr;
    }
    bool Shown(const std::string& name) const { return Find(name)->activeInHierarchy(); }

    // A tap in the middle of the screen, where the main menu's tap-to-play control lies.
    void TapToPlay() {
        systems->script.tap({kWidth / 2.f, kHeight / 2.f}).nextFrame();
        step(2);
    }

    // Press low in the screen, drag up a quarter of it over a few frames, release: a throw
    // straight ahead that reaches level 1's tutorial target.
    void Throw() {
        const glm::vec2 press{kWidth / 2.f, kHeight * 0.25f};
        systems->script.press(press).nextFrame();
        for (int i = 1; i <= 4; ++i)
            systems->script.moveTo(press + glm::vec2(0.f, kHeight * 0.06f * i)).nextFrame();
        systems->script.nextFrame(2).release().nextFrame();
    }

    static int Count(const PlayerController* leader) { return static_cast<int>(leader->AllCollegues.size()); }

    engine::EngineSystems* systems = nullptr;  // Owned by the world.
    engine::DataLayer* data = nullptr;         // Owned by the world.
    LevelController* level = nullptr;
    PlayerController* player = nullptr;
    PlayerController* opponent = nullptr;
};

}  // namespace e2e
