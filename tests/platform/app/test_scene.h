#pragma once
// A small asset folder for runs of the app: project settings listing one scene with a camera, a
// sun, a ground, a crowd of figures with a count label, and an interface with a title and a
// green "Play" button at the lower middle of the screen. The scene is built in code and written
// with the data layer's writer, so it always matches the file format.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/app/register_engine_types.h"
#include "platform/core/math.h"
#include "platform/core/world.h"
#include "platform/data/data_layer.h"
#include "platform/data/scene_writer.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_label.h"
#include "platform/ui/ui.h"

namespace app_test {

// The Play button's colour and its place on a 540 x 960 window (pixels, origin lower-left).
inline const engine::Color kButtonColor{0.1f, 0.8f, 0.2f, 1.f};
inline constexpr float kButtonX = 270.f, kButtonY = 120.f;

inline void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The laneclash program sits at the build folder's root, one level above the test programs.
inline std::filesystem::path laneclashBinary() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "laneclash";
}

// A fresh folder under the system's temporary folder, removed by the destructor.
struct TempFolder {
    explicit TempFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

// Writes the asset folder into `root`: ProjectSettings.json, materials and Scenes/Window.
inline void writeTestAssets(const std::filesystem::path& root) {
    using namespace engine;
    RegisterEngineTypes();
    writeFile(root / "ProjectSettings.json", R"({ "scenes": ["Scenes/Window"] })");
    writeFile(root / "Materials/Ground.asset.json",
              R"({ "type": "Material", "fields": { "color": "#8C8C80" } })");
    writeFile(root / "Materials/Crowd.asset.json",
              R"({ "type": "Material", "fields": { "color": "#2E6BE6" } })");

    World world;
    auto data = InstallDataLayer(world, root);
    auto ground = data->assets().Load<Material>("Materials/Ground");
    auto crowd = data->assets().Load<Material>("Materials/Crowd");

    GameObject* camera = world.CreateGameObject("Main Camera");
    camera->setTag("MainCamera");
    camera->transform().setLocalPosition({0, 4, -9});
    camera->transform().setLocalRotation(math::Euler(18, 0, 0));
    auto* cam = camera->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color{0.55f, 0.75f, 0.95f, 1.f};

    GameObject* sun = world.CreateGameObject("Sun");
    sun->transform().setLocalRotation(math::Euler(50, -30, 0));
    sun->AddComponent<Light>();

    GameObject* floor = world.CreateGameObject("Ground");
    floor->transform().setLocalScale({10, 1, 30});
    auto* floorMesh = floor->AddComponent<MeshRenderer>();
    floorMesh->mesh = MeshKind::Plane;
    floorMesh->setSharedMaterials({ground});

    GameObject* crowdRoot = world.CreateGameObject("Crowd");
    for (int i = 0; i < 6; ++i) {
        GameObject* member = world.CreateGameObject("Member " + std::to_string(i), &crowdRoot->transform());
        member->transform().setLocalPosition(
            {-1.5f + 0.6f * static_cast<float>(i), 0, 1.f + 0.5f * static_cast<float>(i % 2)});
        auto* mesh = member->AddComponent<MeshRenderer>();
        mesh->mesh = MeshKind::Figure;
        mesh->setSharedMaterials({crowd});
    }
    GameObject* count = world.CreateGameObject("Count", &crowdRoot->transform());
    count->transform().setLocalPosition({0, 2.5f, 1});
    count->AddComponent<TextLabel>()->setText("6");

    GameObject* canvasObject = world.CreateGameObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    GameObject* title = world.CreateGameObject("Title", &canvasObject->transform());
    auto* titleRect = title->AddComponent<RectTransform>();
    titleRect->anchorMin = titleRect->anchorMax = {0.5f, 1.f};
    titleRect->pivot = {0.5f, 1.f};
    titleRect->anchoredPosition = {0, -80};
    titleRect->sizeDelta = {900, 160};
    auto* titleText = title->AddComponent<Text>();
    titleText->setText("LANECLASH");
    titleText->fontSize = 120;
    titleText->color = Color::White();

    // 2 x (kButtonX, kButtonY) in reference pixels: the window is half the reference size.
    GameObject* play = world.CreateGameObject("Play", &canvasObject->transform());
    auto* playRect = play->AddComponent<RectTransform>();
    playRect->anchorMin = playRect->anchorMax = {0.5f, 0.f};
    playRect->anchoredPosition = {0, 2 * kButtonY};
    playRect->sizeDelta = {480, 160};
    auto* playImage = play->AddComponent<Image>();
    playImage->color = kButtonColor;
    playImage->cornerRadius = 40;
    play->AddComponent<Button>();
    GameObject* label = world.CreateGameObject("Label", &play->transform());
    auto* labelText = label->AddComponent<Text>();
    labelText->setText("PLAY");
    labelText->fontSize = 72;
    labelText->color = Color::White();

    writeFile(root / "Scenes/Window.scene.json",
              WriteSceneText({camera, sun, floor, crowdRoot, canvasObject}));
}

}  // namespace app_test
