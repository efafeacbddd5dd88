// The shipped game's declarations guard what its code relies on: a copy of the shipped asset
// folder with one authored value broken fails `validate` with the file, object and field named,
// and the game refuses the scene rather than crash in its first frames.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game_types.h"
#include "platform/app/register_engine_types.h"
#include "platform/data/data_layer.h"
#include "platform/data/scene_manager.h"
#include "platform/data/validate.h"
#include "support/world_fixture.h"

namespace {

namespace fs = std::filesystem;

struct BrokenValue {
    const char* name;
    const char* file;  // Under the asset folder.
    const char* from;  // Text replaced once.
    const char* to;
    const char* line;  // The problem validate prints.
};

const BrokenValue kCases[] = {
    {"launcher without its dot pool", "Scenes/GameScene.scene.json", R"("pointsPool": "ArcDots")",
     R"("pointsPool": null)",
     "Scenes/GameScene.scene.json: object \"PlayerLeader/Launcher\", Trajectory.pointsPool: a required "
     "component reference cannot be null"},
    {"opponent leader without its aim detector", "Scenes/GameScene.scene.json",
     R"("aimtriggered": "OpponentLeader/AimDetector")", R"("aimtriggered": null)",
     "Scenes/GameScene.scene.json: object \"OpponentLeader\", PlayerController.aimtriggered: a required "
     "component reference cannot be null"},
    {"opponent leader with its aim detector left out", "Scenes/GameScene.scene.json",
     R"("aimtriggered": "OpponentLeader/AimDetector",)", "",
     "Scenes/GameScene.scene.json: object \"OpponentLeader\", PlayerController.aimtriggered: a required "
     "component reference is not set"},
    {"level controller without the opponent's crowd", "Scenes/GameScene.scene.json",
     R"("AIController": "OpponentLeader")", R"("AIController": "PlayerLeader/Launcher")",
     "Scenes/GameScene.scene.json: object \"LevelController\", LevelController.AIController: object "
     "\"PlayerLeader/Launcher\" has no PlayerController"},
    {"master volume above full", "Sound/SoundSettings.asset.json", R"("masterVolume": 1)",
     R"("masterVolume": 3)",
     "Sound/SoundSettings.asset.json: SoundSettings.masterVolume: 3 is outside the range 0 to 1"},
    {"camera look speed beyond its range", "Camera/SimpleFollow.asset.json", R"("lookSpeed": 10)",
     R"("lookSpeed": 31)",
     "Camera/SimpleFollow.asset.json: SimpleFollow.lookSpeed: 31 is outside the range 0.1 to 30"},
    {"gate quantity in the millions", "Levels/Level1.template.json", R"("Quantity": 8)",
     R"("Quantity": 50000000)",
     "Levels/Level1.template.json: object \"Level 1/PlayerGatePair/PositiveGate\", Gate.Quantity: 50000000 "
     "is "
     "outside the range 0 to 10000"},
};

class AuthoredDataRulesTest : public testing_support::WorldTest {
protected:
    AuthoredDataRulesTest() {
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        root = fs::temp_directory_path() / ("laneclash-rules-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::copy(fs::path(LANECLASH_SOURCE_DIR) / "assets", root, fs::copy_options::recursive);
    }
    ~AuthoredDataRulesTest() override { fs::remove_all(root); }

    static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void write(const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }

    fs::path root;
};

TEST_F(AuthoredDataRulesTest, EachBrokenValueIsNamedByValidateAndTheSceneIsRefused) {
    {
        std::ostringstream out;
        ASSERT_EQ(engine::RunValidate({}, out, root), 0) << "the shipped folder is clean:\n" << out.str();
    }
    for (const BrokenValue& c : kCases) {
        SCOPED_TRACE(c.name);
        const fs::path file = root / c.file;
        const std::string original = read(file);
        const size_t at = original.find(c.from);
        ASSERT_NE(at, std::string::npos);
        std::string broken = original;
        broken.replace(at, std::string(c.from).size(), c.to);
        write(file, broken);

        std::ostringstream out;
        EXPECT_EQ(engine::RunValidate({}, out, root), 1);
        EXPECT_NE(out.str().find(std::string(c.line) + "\n"), std::string::npos) << out.str();

        {
            engine::World world;
            auto data = engine::InstallDataLayer(world, root);
            EXPECT_FALSE(engine::SceneManager::LoadSceneNow(0).ok()) << "the game scene is refused";
        }
        write(file, original);
    }
}

}  // namespace
