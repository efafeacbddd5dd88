// Reads scene and template files into object documents (object_document.h).
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/math.h"
#include "platform/data/asset_paths.h"
#include "platform/data/object_document.h"
#include "platform/data/parsed_files.h"
#include "platform/data/project_settings.h"

namespace engine {

// Follows the path one segment at a time and returns null as soon as a segment is empty or
// unmatched, so "", "A//B" and "A/" all find nothing. Among siblings with the same name the first
// one is taken and there is no backtracking: if only the second of two roots named A has a child
// B, "A/B" is not found.
ObjectSpec* ObjectDocument::find(const FileScope& scope, std::string_view path) const {
    // Paths start at a root object: one of the scene's, or the template's own root (by the name
    // written in the template, whatever an instance renames it to).
    const ObjectSpec* at = nullptr;
    while (true) {
        const size_t slash = path.find('/');
        // Without a slash the count is npos, which makes the segment the whole remaining path;
        // that is also how the last segment is recognised below.
        const std::string_view segment = path.substr(0, slash);
        if (segment.empty()) return nullptr;
        if (at == nullptr && scope.root != nullptr) {
            if (segment != scope.rootName) return nullptr;
            at = scope.root;
        } else {
            const std::vector<ObjectSpec*>& candidates = at == nullptr ? roots : at->children;
            auto it = std::find_if(candidates.begin(), candidates.end(),
                                   [&](const ObjectSpec* o) { return o->name == segment; });
            if (it == candidates.end()) return nullptr;
            at = *it;
        }
        if (slash == std::string_view::npos) return const_cast<ObjectSpec*>(at);
        path = path.substr(slash + 1);
    }
}

// Like find, but the path starts at the children of `root`, so the root itself cannot be reached.
// Names are compared as they stand at the moment of the call, so an override that renames an
// object changes which later keys match.
ObjectSpec* ObjectDocument::findBelow(ObjectSpec& root, std::string_view path) {
    ObjectSpec* at = &root;
    while (true) {
        const size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        if (segment.empty()) return nullptr;
        auto it = std::find_if(at->children.begin(), at->children.end(),
                               [&](const ObjectSpec* o) { return o->name == segment; });
        if (it == at->children.end()) return nullptr;
        at = *it;
        if (slash == std::string_view::npos) return at;
        path = path.substr(slash + 1);
    }
}

// Builds the path of `node` as the file behind `scope` would write it. Take a template whose root
// is Lamp, placed under Street in a scene and renamed Lamp2: in the template's scope the climb
// stops at the root and gives "Lamp", while in the scene's scope, which has no root, it goes to
// the top and gives "Street/Lamp2".
std::string ObjectDocument::pathIn(const ObjectSpec& node, const FileScope& scope) const {
    std::vector<const ObjectSpec*> chain;
    for (const ObjectSpec* n = &node; n != nullptr; n = n->parent) {
        chain.push_back(n);
        if (n == scope.root) break;
    }
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += (*it == scope.root && !scope.rootName.empty()) ? scope.rootName : (*it)->name;
    }
    return out;
}

// Looks a template file up once per DocumentSources and remembers the outcome, failures included.
// A broken template used by ten instances is therefore read, and its parse problem reported, a
// single time.
const TemplateSource& LookUpTemplate(DocumentSources& sources, const std::string& path, DataErrors& errors) {
    if (auto it = sources.templates.find(path); it != sources.templates.end()) return it->second;
    TemplateSource& source = sources.templates.try_emplace(path).first->second;
    // Recorded for new paths only, in the order they are first asked for. DocumentCache stores
    // this order and repeats the lookups in it, so it has to stay in step with the reading.
    sources.lookupOrder.push_back(path);
    const std::filesystem::path file = AssetFile(sources.assetRoot, path, kTemplateFileEnding);
    std::error_code ec;
    // The error_code form does not throw, so a path that cannot be examined counts as not being a
    // file. The entry then stays as it was created and is remembered like any other outcome.
    if (!std::filesystem::is_regular_file(file, ec)) return source;
    // The asset folder's own resolved path is worked out once per load.
    if (sources.resolvedRoot.empty()) {
        sources.resolvedRoot = std::filesystem::weakly_canonical(sources.assetRoot, ec);
        // Left empty after a failure, so the next lookup tries to resolve the folder again.
        if (ec) sources.resolvedRoot.clear();
    }
    // Works on resolved paths, so a link inside the asset folder that leads out of it is noticed
    // even though the written path looks relative and harmless.
    const std::filesystem::path below = ResolvedBelow(sources.resolvedRoot, file);
    if (below.empty()) {
        source.state = TemplateSource::State::Outside;
        source.outside = OutsideAssetFolderMessage(sources.assetRoot, file);
        return source;
    }
    // The path below the asset folder names the file in messages and becomes the `file` of every
    // scope expanded from it.
    source.label = below.generic_string();
    source.json = ReadParsed(sources.parsed, file, source.label, errors);
    source.state = source.json ? TemplateSource::State::Read : TemplateSource::State::Unreadable;
    return source;
}

// Returns the path from pathIn, worked out at the first request and then kept with the node. A
// rename after that would not be seen, so ask only when reading has finished. Entries are matched
// by the address of the scope, so scopes must stay where they are.
const std::string& ObjectDocument::pathOf(ObjectSpec& node, const FileScope& scope) const {
    for (const auto& [at, path] : node.paths)
        if (at == &scope) return path;
    return node.paths.emplace_back(&scope, pathIn(node, scope)).second;
}

namespace {

// Tells applyObjectKeys where the keys stand: in an object written out in place, in an entry that
// names a template, or in a value under "overrides". The form decides which keys are known.
// "children" is refused in an override, "overrides" is accepted only on an instance, and
// components are merged by type in all but the plain form.
enum class ObjectForm { Plain, Instance, Override };

// Reads a list of exactly three numbers. On failure `out` may be partly filled, so the caller
// reads into a local and drops it.
bool readVec3(const Json& v, glm::vec3& out) {
    if (!v.is_array() || v.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        // Compared as a double before narrowing: 1e39 is a valid double but lies beyond the
        // largest float, about 3.4e38, and would not survive the conversion below.
        if (!v[i].is_number() || std::abs(v[i].get<double>()) > std::numeric_limits<float>::max())
            return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

// Deeper object trees than this are refused: building, activating and destroying walk the tree
// recursively, and no authored level comes near it.
constexpr int kMaxObjectDepth = 128;

// Reads one document, expanding template instances straight into it. readObject, readInstance and
// readTemplateRoot call one another for nested templates and share `stack_` and `depth_`. A
// problem is added to the errors and reading goes on with the next key, entry or object where it
// can, so one pass lists many problems at once. Field values are not copied but pointed to inside
// the parsed files.
class DocumentReader {
public:
    DocumentReader(ObjectDocument& doc, DocumentSources& sources, DataErrors& errors,
                   std::string_view templatePath)
        : doc_(doc), sources_(sources), errors_(errors) {
        // A template being read on its own counts as already being expanded, so an instance of
        // itself anywhere inside it is reported as a cycle.
        if (!templatePath.empty()) stack_.emplace_back(templatePath);
    }

    // An object that cannot be read is left out while its siblings are still read. A file without
    // "objects" is an empty scene, not an error.
    void readScene(const Json& root, FileScope& scope) {
        if (!root.is_object())
            return error(scope, "", "",
                         "a scene file holds an object { \"objects\": [...] }, got " + Describe(root));
        for (auto it = root.begin(); it != root.end(); ++it)
            if (it.key() != "objects") error(scope, "", it.key(), "unknown key of a scene file");
        auto objects = root.find("objects");
        if (objects == root.end()) return;
        if (!objects->is_array())
            return error(scope, "", "objects", "expected a list of objects, got " + Describe(*objects));
        for (const Json& o : *objects)
            if (ObjectSpec* node = readObject(o, nullptr, scope, "")) doc_.roots.push_back(node);
    }

    // Serves both a template read as a document of its own and one expanded for an instance.
    ObjectSpec* readTemplateRoot(const Json& root, FileScope& scope) {
        if (!root.is_object()) {
            error(scope, "", "", "a template file holds one object, got " + Describe(root));
            return nullptr;
        }
        ObjectSpec* node = readObject(root, nullptr, scope, "");
        if (node != nullptr) {
            // Set here, before readInstance applies the instance's keys, so `rootName` keeps the
            // name the template file gives. find and pathIn depend on it once the instance has
            // renamed the root.
            scope.root = node;
            scope.rootName = node->name;
        }
        return node;
    }

private:
    void error(const FileScope& scope, std::string object, std::string field, std::string message) {
        errors_.add(scope.file, std::move(object), std::move(field), std::move(message));
    }

    // Adds the object to its parent at once, which keeps children in file order. Parents and
    // children hold plain pointers to each other, so `doc_.objects` must not move its elements as
    // it grows.
    ObjectSpec& newObject(ObjectSpec* parent, const FileScope& scope) {
        ObjectSpec& node = doc_.objects.emplace_back();
        node.parent = parent;
        node.scope = &scope;
        if (parent != nullptr) parent->children.push_back(&node);
        return node;
    }

    static std::string childPath(const std::string& parentPath, const std::string& name) {
        return parentPath.empty() ? name : parentPath + "/" + name;
    }

    // `parentPath` is the parent's path in `scope`, for messages before the object exists.
    ObjectSpec* readObject(const Json& j, ObjectSpec* parent, FileScope& scope,
                           const std::string& parentPath) {
        if (!j.is_object()) {
            error(scope, parentPath, "", "expected an object description, got " + Describe(j));
            return nullptr;
        }
        // Refuses the 129th level. An instance uses up two levels, one for the entry that names
        // the template and one for the template's root, so trees made of nested instances reach
        // the limit with fewer objects.
        if (depth_ >= kMaxObjectDepth) {
            error(scope, parentPath, "children",
                  "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
            return nullptr;
        }
        ++depth_;
        ObjectSpec* node = nullptr;
        // The mere presence of the key makes this an instance; a value that is not a string is
        // then reported by readInstance.
        if (j.contains("template")) {
            node = readInstance(j, parent, scope, parentPath);
        } else {
            node = &newObject(parent, scope);
            applyObjectKeys(j, *node, scope, ObjectForm::Plain, parentPath);
        }
        --depth_;
        return node;
    }

    // Expands the template afresh for this entry, then applies the entry's own keys on top, so
    // what the outer file writes wins. Returns null, with nothing attached to `parent`, if the
    // template cannot be used.
    ObjectSpec* readInstance(const Json& j, ObjectSpec* parent, FileScope& outer,
                             const std::string& parentPath) {
        const Json& templateKey = j["template"];
        // No object exists yet, so messages need a path put together from the entry itself, with
        // "?" standing in for a name that is absent or not a string.
        std::string site = childPath(
            parentPath, j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "?");
        if (!templateKey.is_string()) {
            error(outer, site, "template", "expected a template path, got " + Describe(templateKey));
            return nullptr;
        }
        const std::string path = templateKey.get<std::string>();
        // Falls back to the last part of the template path: "props/Lamp" gives "Lamp". Without a
        // slash rfind returns npos, and adding 1 wraps to 0, which keeps the whole path.
        if (!j.contains("name")) site = childPath(parentPath, path.substr(path.rfind('/') + 1));
        if (!IsSafeAssetPath(path)) {
            error(outer, site, "template",
                  "template path \"" + path + "\" must be a relative path inside the asset folder");
            return nullptr;
        }
        // Has to come before the expansion, which would otherwise keep nesting until the depth
        // limit. With A, B, C on the stack and B asked for again, the message reads "B -> C -> B".
        if (std::find(stack_.begin(), stack_.end(), path) != stack_.end()) {
            std::string cycle;
            for (auto it = std::find(stack_.begin(), stack_.end(), path); it != stack_.end(); ++it)
                cycle += *it + " -> ";
            error(outer, site, "template", "template instances form a cycle: " + cycle + path);
            return nullptr;
        }
        const TemplateSource& source = LookUpTemplate(sources_, path, errors_);
        switch (source.state) {
            case TemplateSource::State::Missing:
                error(outer, site, "template",
                      "no template \"" + path + "\" (" + path + std::string(kTemplateFileEnding) +
                          " not found)");
                return nullptr;
            case TemplateSource::State::Outside:
                error(outer, site, "template", "template \"" + path + "\": " + source.outside);
                return nullptr;
            case TemplateSource::State::Unreadable:
                return nullptr;  // Its problem is listed under the template's own file.
            case TemplateSource::State::Read:
                break;
        }
        // The document holds on to the parsed file because its field specs point into it.
        // Comparing with the last entry only avoids repeats in a row; a file met again later may
        // be listed twice.
        if (doc_.sources.empty() || doc_.sources.back() != source.json) doc_.sources.push_back(source.json);

        // Every instance gets a scope of its own, even of the same template, so references written
        // in the template lead to the objects of that one instance.
        FileScope& scope = doc_.scopes.emplace_back();
        scope.file = source.label;
        scope.templatePath = path;
        stack_.push_back(path);
        ObjectSpec* root = readTemplateRoot(*source.json, scope);
        // Popped before the instance's own keys are read. Children the outer file adds to the
        // instance may therefore use the same template again without counting as a cycle.
        stack_.pop_back();
        if (root == nullptr) return nullptr;
        // Hang the instance where it belongs.
        root->parent = parent;
        if (parent != nullptr) parent->children.push_back(root);
        applyObjectKeys(j, *root, outer, ObjectForm::Instance, parentPath);
        return root;
    }

    // Applies the keys of one JSON object to `node` in any of the three forms. A bad value is
    // reported and leaves what the node already had, which for an instance is the template's
    // value. In the override form `parentPath` is the path of the target itself, not of its
    // parent.
    void applyObjectKeys(const Json& j, ObjectSpec& node, FileScope& scope, ObjectForm form,
                         const std::string& parentPath) {
        std::string path = form == ObjectForm::Override ? parentPath : childPath(parentPath, node.name);
        // Handled ahead of the loop so that messages about the other keys show the new name,
        // wherever "name" stands among them.
        if (auto name = j.find("name"); name != j.end()) {
            if (!name->is_string())
                error(scope, path, "name", "expected a string, got " + Describe(*name));
            else if (name->get_ref<const std::string&>().find('/') != std::string::npos)
                error(scope, path, "name", "an object name cannot contain '/' (paths use it)");
            else {
                node.name = name->get<std::string>();
                if (form != ObjectForm::Override) path = childPath(parentPath, node.name);
            }
        }
        // Dereferenced for every object read, so `settings` must be set before reading starts.
        const ProjectSettings& settings = *sources_.settings;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const Json& v = it.value();
            if (key == "name" || (key == "template" && form == ObjectForm::Instance)) continue;
            if (key == "tag") {
                if (!v.is_string())
                    error(scope, path, key, "expected a tag name, got " + Describe(v));
                else if (!settings.HasTag(v.get_ref<const std::string&>()))
                    error(scope, path, key,
                          "unknown tag " + Describe(v) + " (tags are listed in ProjectSettings.json)");
                else
                    node.tag = v.get<std::string>();
            } else if (key == "layer") {
                // Tested as 64 bits before narrowing to int: 4294967296 would turn into 0 in a
                // 32-bit int and pass for a valid layer.
                if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= 31)
                    node.layer = v.get<int>();
                else if (v.is_string() && settings.NameToLayer(v.get_ref<const std::string&>()) >= 0)
                    node.layer = settings.NameToLayer(v.get_ref<const std::string&>());
                else if (v.is_string())
                    error(scope, path, key,
                          "unknown layer " + Describe(v) + " (layers are named in ProjectSettings.json)");
                else
                    error(scope, path, key,
                          "expected a layer name or a number from 0 to 31, got " + Describe(v));
            } else if (key == "active") {
                if (v.is_boolean())
                    node.active = v.get<bool>();
                else
                    error(scope, path, key, "expected true or false, got " + Describe(v));
            } else if (key == "position" || key == "rotation" || key == "scale") {
                glm::vec3 xyz;
                if (!readVec3(v, xyz)) {
                    error(scope, path, key,
                          std::string("expected ") + (key == "rotation" ? "Euler degrees " : "") +
                              "[x, y, z] of numbers that fit a float, got " + Describe(v));
                    continue;
                }
                if (key == "position")
                    node.position = xyz;
                else if (key == "rotation")
                    node.rotation = math::Euler(xyz);
                else
                    node.scale = xyz;
            } else if (key == "components") {
                // In a plain object two entries of the same type make two components. In an
                // instance or an override they change the existing one instead.
                readComponents(v, node, scope, form != ObjectForm::Plain, path);
            } else if (key == "children" && form != ObjectForm::Override) {
                if (!v.is_array()) {
                    error(scope, path, key, "expected a list of objects, got " + Describe(v));
                    continue;
                }
                // Children listed on an instance are added after the ones its template brought
                // along, and belong to the outer file's scope.
                for (const Json& c : v) readObject(c, &node, scope, path);
            } else if (key == "overrides" && form == ObjectForm::Instance) {
                readOverrides(v, node, scope, path);
            } else {
                error(
                    scope, path, key,
                    form == ObjectForm::Override ? "unknown key of an override" : "unknown key of an object");
            }
        }
    }

    // Changes objects inside an expanded instance. A key that matches nothing or holds no object
    // is reported and skipped, and the remaining keys are still applied.
    void readOverrides(const Json& v, ObjectSpec& root, FileScope& scope, const std::string& path) {
        if (!v.is_object())
            return error(scope, path, "overrides",
                         "expected an object of object path to changes, got " + Describe(v));
        // Keys are paths below the instance's root ("Sign/Label").
        for (auto it = v.begin(); it != v.end(); ++it) {
            const std::string field = "overrides." + it.key();
            ObjectSpec* target = ObjectDocument::findBelow(root, it.key());
            if (target == nullptr) {
                error(scope, path, field, "no object \"" + it.key() + "\" in this template instance");
                continue;
            }
            if (!it.value().is_object()) {
                error(scope, path, field, "expected an object of changes, got " + Describe(it.value()));
                continue;
            }
            // The key is joined to the instance's path: for an instance at "Street/Lamp", the key
            // "Sign/Label" yields messages about "Street/Lamp/Sign/Label".
            applyObjectKeys(it.value(), *target, scope, ObjectForm::Override, childPath(path, it.key()));
        }
    }

    // Adds the listed components to `node` or, with `merge`, changes those already there. The type
    // is fully checked before anything is added, so a rejected entry leaves no empty component
    // behind.
    void readComponents(const Json& v, ObjectSpec& node, FileScope& scope, bool merge,
                        const std::string& path) {
        if (!v.is_array())
            return error(scope, path, "components", "expected a list of components, got " + Describe(v));
        for (size_t i = 0; i < v.size(); ++i) {
            const Json& c = v[i];
            const std::string at = "components[" + std::to_string(i) + "]";
            if (!c.is_object()) {
                error(scope, path, at,
                      "expected a component { \"type\": ..., \"fields\": {...} }, got " + Describe(c));
                continue;
            }
            auto typeKey = c.find("type");
            if (typeKey == c.end() || !typeKey->is_string()) {
                error(scope, path, at, "a component needs a \"type\"");
                continue;
            }
            const std::string& typeName = typeKey->get_ref<const std::string&>();
            const TypeInfo* type = TypeRegistry::get().find(typeName);
            if (type == nullptr || type->kind != TypeKind::Component) {
                error(scope, path, at, "unknown component type \"" + typeName + "\"");
                continue;
            }
            // Refused here because DocumentBuilder::create calls this function without testing it.
            if (type->createComponent == nullptr) {
                error(scope, path, typeName,
                      "component type " + typeName + " cannot be created (it is abstract)");
                continue;
            }
            ComponentSpec* componentEntry = nullptr;
            if (merge)
                for (ComponentSpec& existing : node.components)
                    if (existing.type == type) {
                        componentEntry = &existing;
                        break;
                    }
            if (componentEntry == nullptr) {
                // This may move the other entries, so the pointer is looked up anew for each list
                // element and must not be kept beyond it.
                componentEntry = &node.components.emplace_back();
                componentEntry->type = type;
                // Stays the file that added the component, even when another file changes its
                // fields later. decodeComponents reports missing required fields against this
                // scope.
                componentEntry->scope = &scope;
            }
            for (auto it = c.begin(); it != c.end(); ++it) {
                const std::string& key = it.key();
                if (key == "type") continue;
                if (key == "enabled") {
                    if (it.value().is_boolean())
                        componentEntry->enabled = it.value().get<bool>();
                    else
                        error(scope, path, typeName + ".enabled",
                              "expected true or false, got " + Describe(it.value()));
                } else if (key == "fields") {
                    readFields(it.value(), *componentEntry, scope, path);
                } else {
                    error(scope, path, typeName,
                          "unknown key \"" + key + "\" of a component (its values go in \"fields\")");
                }
            }
        }
    }

    // Records which fields are written and where; the values themselves are decoded later by
    // DocumentBuilder. Only the name is checked here, against the component's type.
    void readFields(const Json& v, ComponentSpec& componentEntry, FileScope& scope, const std::string& path) {
        if (!v.is_object())
            return error(scope, path, componentEntry.type->name,
                         "expected an object of fields, got " + Describe(v));
        for (auto it = v.begin(); it != v.end(); ++it) {
            const FieldInfo* field = componentEntry.type->findField(it.key());
            if (field == nullptr) {
                error(scope, path, componentEntry.type->name + "." + it.key(),
                      "unknown field of " + componentEntry.type->name);
                continue;
            }
            auto same = std::find_if(componentEntry.fields.begin(), componentEntry.fields.end(),
                                     [&](const FieldSpec& f) { return f.field == field; });
            // The later value replaces the earlier one whole, with no merging inside lists or
            // objects, and keeps its place in the order. The scope changes with it: if a template
            // writes 2 and the scene writes 5, one entry remains with 5 and the scene's scope, so
            // its errors and references belong to the scene.
            if (same != componentEntry.fields.end())
                *same = FieldSpec{field, &it.value(), &scope};
            else
                componentEntry.fields.push_back(FieldSpec{field, &it.value(), &scope});
        }
    }

    ObjectDocument& doc_;
    DocumentSources& sources_;
    DataErrors& errors_;
    std::vector<std::string> stack_;  // Templates being expanded, outermost first.
    int depth_ = 0;                   // Objects being read, outermost first (templates included).
};

// Shared by the three public readers. It returns a document in every case: with a null `source` it
// has no roots and an empty `sources`, so callers learn of failure from `errors`.
std::unique_ptr<ObjectDocument> readDocument(std::shared_ptr<const Json> source, std::string label,
                                             bool isTemplate, std::string_view templatePath,
                                             DocumentSources& sources, DataErrors& errors) {
    auto doc = std::make_unique<ObjectDocument>();
    // Copied here because the label is moved into the scope just below.
    doc->file = label;
    doc->isTemplate = isTemplate;
    FileScope& scope = doc->scopes.emplace_back();
    scope.file = std::move(label);
    doc->topScope = &scope;
    if (!source) return doc;
    // Goes in before any template, so `sources.front()` is the document's own file, as
    // DocumentCache::Keep expects.
    doc->sources.push_back(source);
    DocumentReader reader(*doc, sources, errors, templatePath);
    const bool whole = ReadGuarded(scope.file, errors, [&] {
        if (isTemplate) {
            scope.templatePath = std::string(templatePath);
            if (ObjectSpec* root = reader.readTemplateRoot(*source, scope)) doc->roots.push_back(root);
        } else {
            reader.readScene(*source, scope);
        }
    });
    if (!whole) doc->roots.clear();  // Half-read: nothing of it is built.
    return doc;
}

}  // namespace

std::unique_ptr<ObjectDocument> ReadObjectDocument(const std::filesystem::path& file, std::string label,
                                                   bool isTemplate, DocumentSources& sources,
                                                   DataErrors& errors, std::string_view templatePath) {
    // Needs `label` for its messages, so it runs as a statement of its own before the label is
    // moved away.
    std::shared_ptr<const Json> parsed = ReadParsed(sources.parsed, file, label, errors);
    return readDocument(std::move(parsed), std::move(label), isTemplate, templatePath, sources, errors);
}

// For a caller that already holds the parsed file, such as DocumentCache::Take, which first
// compares it with the kept one.
std::unique_ptr<ObjectDocument> ReadObjectDocumentFrom(std::shared_ptr<const Json> parsed, std::string label,
                                                       bool isTemplate, DocumentSources& sources,
                                                       DataErrors& errors, std::string_view templatePath) {
    return readDocument(std::move(parsed), std::move(label), isTemplate, templatePath, sources, errors);
}

std::unique_ptr<ObjectDocument> ReadObjectDocumentText(std::string_view text, std::string label,
                                                       bool isTemplate, DocumentSources& sources,
                                                       DataErrors& errors, std::string_view templatePath) {
    std::optional<Json> parsed = ParseJson(text, label, errors);
    // Text that does not parse is passed on as null, which gives an empty document instead of a
    // null pointer.
    return readDocument(parsed ? std::make_shared<const Json>(std::move(*parsed)) : nullptr, std::move(label),
                        isTemplate, templatePath, sources, errors);
}

}  // namespace engine
