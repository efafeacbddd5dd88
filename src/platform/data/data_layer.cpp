#include "platform/data/data_layer.h"

#include "platform/core/log.h"
#include "platform/data/files.h"
#include "platform/data/handle_describer.h"
#include "platform/data/reflect.h"

namespace engine {

namespace {
ProjectSettings loadSettings(const std::filesystem::path& root, DataErrors& errors) {
    const std::filesystem::path file = root / std::string(kProjectSettingsFile);
    if (!files::Exists(file)) return ProjectSettings();
    return LoadProjectSettings(file, FileLabel(root, file), errors);
}
}  // namespace

DataLayer::DataLayer(World& world, std::filesystem::path assetRoot)
    : world_(world),
      root_(std::move(assetRoot)),
      settingsErrors_(),
      settings_(loadSettings(root_, settingsErrors_)),
      assets_(root_),
      templates_(world, root_, assets_, settings_, &parsed_),
      copier_(world),
      scenes_(*this) {
    settingsErrors_.log();
    SetHandleDescriber(&DescribeHandle);
    assets_.setTemplates(&templates_);
    Time::setFixedDeltaTime(settings_.fixedTimestep);
    world_.addSystem(this);
    world_.setMethodDispatcher(this);
    world_.setObjectCloner(&copier_);
}

DataLayer::~DataLayer() {
    // Objects go first, while their OnDisable/OnDestroy can still reach the layer.
    world_.Clear();
    world_.setObjectCloner(nullptr);
    world_.setMethodDispatcher(nullptr);
    world_.removeSystem(this);
}

DataLayer* DataLayer::of(const World& world) {
    return world.system<DataLayer>();
}

DataLayer* DataLayer::current() {
    World* world = World::currentOrNull();
    return world ? of(*world) : nullptr;
}

SceneLoadResult DataLayer::reloadFromFiles() {
    templates_.Clear();
    assets_.Clear();
    return scenes_.reload();
}

bool DataLayer::invoke(Component& component, std::string_view method, const MessageArg& arg) {
    return CallMethod(component, method, CallArg{arg, nullptr});
}

std::unique_ptr<DataLayer> InstallDataLayer(World& world, std::filesystem::path assetRoot) {
    if (DataLayer::of(world) != nullptr) {
        Log::Error("InstallDataLayer: this world has a data layer already");
        return nullptr;
    }
    return std::make_unique<DataLayer>(world, std::move(assetRoot));
}

}  // namespace engine
