#pragma once
// The data layer: everything a designer sets is data under the asset folder, and this layer
// makes it live.
//
// Model. Component, data-asset and record types declare their authored fields and bindable
// methods once (reflect.h). Scenes and templates are JSON files of objects with components and
// field values; data assets are JSON files of one asset (docs/data-format.md). Loading a file
// first reads and checks all of it against the declarations (unknown types and fields, values of
// the wrong kind, references that name nothing, missing templates, cycles of template instances)
// and refuses it whole, creating nothing, if anything is wrong; otherwise it creates every
// object inside one World build, sets the fields, then the references (forward ones too), so
// Awake and OnEnable run once everything exists, in file order. Templates are built once into
// hidden live objects and copied with Instantiate, which goes through the same declarations.
// Data assets are loaded once per path and shared. Scene and template files are parsed once and
// kept while their text is unchanged, and a scene's expanded document is kept while every file
// it was read from is (docs/engine.md, "Loading a scene again"). By-name calls (SendMessage, Invoke, response
// lists) find methods through the declarations too.
//
// Install one data layer per World, right after making it (the app and test fixtures do):
//   engine::World world;
//   auto data = engine::InstallDataLayer(world);  // assets/ found by DefaultAssetRoot()
// The layer reads ProjectSettings.json, applies its fixed step, and installs the method
// dispatcher and the object copier into the world. Destroying it clears the world first, so
// OnDisable/OnDestroy still find the layer.

#include <filesystem>
#include <memory>

#include "platform/core/world.h"
#include "platform/data/asset_database.h"
#include "platform/data/asset_paths.h"
#include "platform/data/data_errors.h"
#include "platform/data/object_copier.h"
#include "platform/data/parsed_files.h"
#include "platform/data/project_settings.h"
#include "platform/data/scene_director.h"
#include "platform/data/template_library.h"

namespace engine {

class DataLayer final : public System, public MethodDispatcher {
public:
    DataLayer(World& world, std::filesystem::path assetRoot);
    ~DataLayer() override;
    DataLayer(const DataLayer&) = delete;
    DataLayer& operator=(const DataLayer&) = delete;

    // The layer installed in `world` (or in the current world), or null.
    static DataLayer* of(const World& world);
    static DataLayer* current();

    World& world() { return world_; }
    const std::filesystem::path& assetRoot() const { return root_; }
    const ProjectSettings& settings() const { return settings_; }
    // Problems found in ProjectSettings.json (also written to the log at install).
    const DataErrors& settingsErrors() const { return settingsErrors_; }
    AssetDatabase& assets() { return assets_; }
    TemplateLibrary& templates() { return templates_; }
    SceneDirector& scenes() { return scenes_; }
    // Scene and template files parsed once and kept while their text is unchanged.
    ParsedFiles& parsedFiles() { return parsed_; }

    // Loads the active scene again from files read anew: the built templates and the loaded data
    // assets go first, so what a designer edited takes effect (`laneclash --watch`). The project
    // settings stay as read at start. A scene with problems is not loaded and the loaded one
    // stays (see SceneManager). Between frames only, never from a component.
    SceneLoadResult reloadFromFiles();

    // MethodDispatcher: by-name calls through the declared bindable methods.
    bool invoke(Component& component, std::string_view method, const MessageArg& arg) override;

private:
    World& world_;
    std::filesystem::path root_;
    DataErrors settingsErrors_;  // Before settings_: reading the settings fills it.
    ProjectSettings settings_;
    ParsedFiles parsed_;
    AssetDatabase assets_;
    TemplateLibrary templates_;
    ObjectCopier copier_;
    SceneDirector scenes_;
};

// Installs the data layer into `world`; keep the result alive as long as the world runs.
std::unique_ptr<DataLayer> InstallDataLayer(World& world,
                                            std::filesystem::path assetRoot = DefaultAssetRoot());

}  // namespace engine
