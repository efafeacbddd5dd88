#pragma once
// Internal to platform/data: a scene or template file read into a tree of object descriptions,
// template instances expanded and their overrides applied. Nothing exists in the world yet; the
// document builder checks it and then creates it.
//
// Every value remembers the file scope it was written in: the scene itself, or one template
// instance inside it. Object paths in references are read in that scope: they start at a root
// object of the scene, or at the template's root (by the name the template gives it), so a
// template's own references keep pointing into each of its instances.

#include <deque>
#include <filesystem>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/json_io.h"
#include "platform/data/reflect.h"

namespace engine {

class ParsedFiles;
struct ObjectSpec;
struct ProjectSettings;

struct FileScope {
    std::string file;            // Label of the file the values were written in.
    std::string templatePath;    // The template's asset path; empty for the scene itself.
    ObjectSpec* root = nullptr;  // Template scopes: the instance's root object.
    std::string rootName;        // The root's name as written in the template (for messages).
};

struct FieldSpec {
    const FieldInfo* field = nullptr;
    const Json* value = nullptr;
    const FileScope* scope = nullptr;
};

struct ComponentSpec {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    std::vector<FieldSpec> fields;
    const FileScope* scope = nullptr;  // Where the component was added.
    Component* built = nullptr;
};

struct ObjectSpec {
    std::string name = "GameObject";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 scale{1.f};
    std::vector<ComponentSpec> components;
    std::vector<ObjectSpec*> children;
    ObjectSpec* parent = nullptr;
    const FileScope* scope = nullptr;  // Where the object was written.
    GameObject* built = nullptr;
    // Its path as written in the scopes asked so far (see ObjectDocument::pathOf); the texts stay
    // where they are while the document lives.
    std::deque<std::pair<const FileScope*, std::string>> paths;
};

class ObjectDocument {
public:
    std::string file;  // Label of the top file.
    bool isTemplate = false;
    std::vector<ObjectSpec*> roots;  // A template has exactly one.
    const FileScope* topScope = nullptr;

    // The object `path` names from `scope`; null when there is none.
    ObjectSpec* find(const FileScope& scope, std::string_view path) const;
    // The object at `path` below `root` ("Sign/Label"); null when there is none.
    static ObjectSpec* findBelow(ObjectSpec& root, std::string_view path);
    // The path of `node` as written in `scope`, for messages.
    std::string pathIn(const ObjectSpec& node, const FileScope& scope) const;
    // The same, worked out once per node and scope: a kept document is checked and built on
    // every load.
    const std::string& pathOf(ObjectSpec& node, const FileScope& scope) const;

    // References the last full check of the document found, to size the list up front.
    size_t referenceCount = 0;
    // A check found nothing wrong. The document does not change once read, so later checks of it
    // (a kept document, loaded again) read only what depends on other files: assets and templates.
    bool checked = false;

    // Storage (stable addresses).
    std::deque<ObjectSpec> objects;
    std::deque<FileScope> scopes;
    std::vector<std::shared_ptr<const Json>> sources;
};

// A template file as one load found it, looked up once however many instances name it.
struct TemplateSource {
    enum class State : uint8_t { Missing, Outside, Unreadable, Read };
    State state = State::Missing;
    std::string label;    // How messages name the file.
    std::string outside;  // Outside: the problem message.
    std::shared_ptr<const Json> json;
};

// What reading a document needs: the asset folder, the settings (tags, layers), the parsed
// files kept between loads (optional) and the template files met so far, shared between the
// documents of one load.
struct DocumentSources {
    std::filesystem::path assetRoot;
    const ProjectSettings* settings = nullptr;
    ParsedFiles* parsed = nullptr;
    std::map<std::string, TemplateSource, std::less<>> templates;  // By template path.
    std::filesystem::path resolvedRoot;                            // The asset folder, links resolved.
    std::vector<std::string> lookupOrder;                          // Template paths, first looked up first.
};

// The template file `path` names, looked for, checked and read on its first lookup in `sources`
// (a file that cannot be read or parsed is reported then, under its own name), after that as
// found then.
const TemplateSource& LookUpTemplate(DocumentSources& sources, const std::string& path, DataErrors& errors);

// Reads a scene file ({"objects": [...]}) or a template file (one root object; `templatePath` is
// its asset path, so that an instance of itself is caught as a cycle). Problems go to `errors`;
// the document holds whatever could be read.
std::unique_ptr<ObjectDocument> ReadObjectDocument(const std::filesystem::path& file, std::string label,
                                                   bool isTemplate, DocumentSources& sources,
                                                   DataErrors& errors, std::string_view templatePath = {});
// The same from a file already parsed (null: it could not be read, and that is reported).
std::unique_ptr<ObjectDocument> ReadObjectDocumentFrom(std::shared_ptr<const Json> parsed, std::string label,
                                                       bool isTemplate, DocumentSources& sources,
                                                       DataErrors& errors,
                                                       std::string_view templatePath = {});
// The same from text already in memory.
std::unique_ptr<ObjectDocument> ReadObjectDocumentText(std::string_view text, std::string label,
                                                       bool isTemplate, DocumentSources& sources,
                                                       DataErrors& errors,
                                                       std::string_view templatePath = {});

}  // namespace engine
