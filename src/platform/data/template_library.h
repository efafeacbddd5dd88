#pragma once
// Templates: object trees stored as `<path>.template.json` and copied at run time. A field that
// refers to a template ({"template": "Templates/Ball"}) holds a live, never-enabled copy of it
// that the library builds on first use and keeps under a hidden, inactive holder object in a
// scene of its own; game code copies it with Instantiate like any other object. Scene loads
// never unload the holder.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/world.h"
#include "platform/data/data_errors.h"

namespace engine {

class AssetDatabase;
class LoadLookups;
class ParsedFiles;
struct ProjectSettings;

class TemplateLibrary {
public:
    TemplateLibrary(World& world, std::filesystem::path root, AssetDatabase& assets,
                    const ProjectSettings& settings, ParsedFiles* parsed = nullptr);
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;

    // The live template at `path`, built on first use; null (problems in `errors`) when it cannot
    // be built. While that template is itself being built (it refers to itself) this returns its
    // root if it exists yet and sets *building.
    GameObject* Get(std::string_view path, DataErrors& errors, bool* building = nullptr);
    // The same, writing problems to the log.
    GameObject* Get(std::string_view path);
    // `lookups` answers for files already looked for in the same load.
    bool Exists(std::string_view path, LoadLookups* lookups = nullptr) const;
    // The path of a template root, or empty.
    std::string PathOf(const GameObject& root) const;
    // True for objects inside a template (under the holder).
    bool Holds(const GameObject& object) const;
    // Destroys every built template and its holder now, so the next use reads the files again.
    // Objects copied from them earlier are copies and stay. Between frames only.
    void Clear();
    // The scene the holder lives in (0 until the first template is built).
    int holderScene() const { return holderScene_; }

private:
    Transform& holder();

    struct Entry {
        Ref<GameObject> root;
        bool building = false;
    };
    World& world_;
    std::filesystem::path root_;
    AssetDatabase& assets_;
    const ProjectSettings& settings_;
    ParsedFiles* parsed_;
    std::map<std::string, Entry, std::less<>> entries_;
    Ref<GameObject> holder_;
    int holderScene_ = 0;
};

}  // namespace engine
