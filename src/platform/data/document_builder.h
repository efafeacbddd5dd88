#pragma once
// Internal to platform/data: checks an object document and creates it in the world. Checking
// reads every value through the field declarations and resolves every reference against the
// document without creating anything; building does the same into live objects inside one
// BeginBuild/EndBuild, so Awake and OnEnable run once everything exists and every reference is
// set, in file order.

#include <functional>
#include <vector>

#include "platform/data/field_codec.h"
#include "platform/data/load_lookups.h"
#include "platform/data/object_document.h"

namespace engine {

class AssetDatabase;
class TemplateLibrary;

class DocumentBuilder {
public:
    DocumentBuilder(ObjectDocument& doc, AssetDatabase& assets, TemplateLibrary& templates)
        : doc_(doc), assets_(assets), templates_(templates) {}

    void check(DataErrors& errors);
    // Creates the document's objects under `parent` (or as roots of the active scene). `created`
    // runs once every object exists, before references are set (templates register themselves
    // there, so references to themselves resolve).
    std::vector<GameObject*> build(World& world, Transform* parent, DataErrors& errors,
                                   const std::function<void(const std::vector<GameObject*>&)>& created = {});

private:
    void decodeComponents(ObjectSpec& node, bool write, std::vector<PendingRef>& refs, DataErrors& errors);
    void resolve(std::vector<PendingRef>& refs, bool write, DataErrors& errors);
    GameObject* create(World& world, ObjectSpec& node, Transform* parent, std::vector<PendingRef>& refs,
                       DataErrors& errors);

    ObjectDocument& doc_;
    AssetDatabase& assets_;
    TemplateLibrary& templates_;
    LoadLookups lookups_;    // Shared by checking and building.
    DecodeContext context_;  // Reused for every object.
};

// Binds a resolved reference into its slot: `object` for object, transform and call-target
// references, `component` for component references.
void BindReference(const PendingRef& ref, GameObject* object, Component* component);
// The first component of `object` that a reference asks for (null if none).
Component* ComponentFor(const PendingRef& ref, GameObject& object);
// Resolves a reference into a template (building the template on first use), binding it when
// `write` is set; a reference that names nothing is an error at its site.
void ResolveTemplateRef(const PendingRef& ref, TemplateLibrary& templates, bool write, DataErrors& errors,
                        LoadLookups* lookups = nullptr);

}  // namespace engine
