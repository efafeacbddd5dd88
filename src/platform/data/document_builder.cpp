/*
 * Turns a read object document into live objects in two passes over the same specs. The first pass
 * decodes the components' written fields and queues the references it meets; the second, resolve,
 * settles that queue once the walk is over. check runs both passes without destinations, while
 * build runs them against objects that create has just made and noted in the specs' `built`
 * pointers. The document carries state between runs: `checked` shortens later checks and
 * `referenceCount` sizes the queue. A build relies on an earlier check having found nothing wrong,
 * because it tells the decoder that the document is already checked.
 */
#include "platform/data/document_builder.h"

#include "platform/data/asset_paths.h"
#include "platform/data/template_library.h"

namespace engine {

namespace {

void refError(const PendingRef& ref, std::string message, DataErrors& errors) {
    errors.add(ref.site.error(std::move(message)));
}

// Decides whether naming an object is enough or a component must also be found on it. A call
// target without a component type is satisfied by the object itself, and transform slots answer
// false because BindReference takes the transform from the object.
bool needsComponent(const PendingRef& ref) {
    if (ref.slot == PendingRef::Slot::CallTarget) return ref.component != nullptr;
    if (ref.slot == PendingRef::Slot::CallArgument) return ref.argument == ArgKind::Component;
    return ref.type->kind == FieldKind::Component;
}

std::string componentName(const PendingRef& ref) {
    return ref.component ? ref.component->name : "component";
}

}  // namespace

void BindReference(const PendingRef& ref, GameObject* object, Component* component) {
    if (ref.destination == nullptr) return;
    if (ref.slot == PendingRef::Slot::CallTarget) {
        // The call stores the object even when the reference asked for a component; the resolvers
        // have by then made sure that the object has one.
        static_cast<BoundCall*>(ref.destination)->target = object;
        return;
    }
    if (ref.slot == PendingRef::Slot::CallArgument) {
        Object* named = object;
        if (ref.argument == ArgKind::Transform)
            named = object ? &object->transform() : nullptr;
        else if (ref.argument == ArgKind::Component)
            named = component;
        static_cast<BoundCall*>(ref.destination)->objectArgument = named;
        return;
    }
    switch (ref.type->kind) {
        case FieldKind::Object:
            ref.type->refSet(ref.destination, object);
            break;
        case FieldKind::Transform:
            ref.type->refSet(ref.destination, object ? &object->transform() : nullptr);
            break;
        default:
            ref.type->refSet(ref.destination, component);
            break;
    }
}

Component* ComponentFor(const PendingRef& ref, GameObject& object) {
    for (const auto& c : object.components()) {
        // Without this skip, a reference that accepts any component could be answered by the
        // object's transform.
        if (c.get() == &object.transform()) continue;
        if (ref.anyComponent) return c.get();
        const TypeInfo* t = TypeRegistry::get().typeOf(*c);
        if (t != nullptr && ref.component != nullptr && t->isA(*ref.component)) return c.get();
    }
    return nullptr;
}

// Decodes the written fields of one object, either just to validate them (`write` false, null
// destinations) or into the components in `built`. References are queued in `refs` instead of
// being set, since the object they name may not have been created yet.
void DocumentBuilder::decodeComponents(ObjectSpec& node, bool write, std::vector<PendingRef>& refs,
                                       DataErrors& errors) {
    DecodeContext& ctx = context_;  // One for every object, so its value path is made once.
    // Set again on each call because `errors` and `refs` belong to the caller; the context must
    // not be used after they are gone.
    ctx.errors = &errors;
    ctx.assets = &assets_;
    ctx.refs = &refs;
    ctx.lookups = &lookups_;
    // Building follows a check that found nothing wrong; a check of a document checked before
    // looks again only at what lies outside it.
    ctx.documentChecked = write || doc_.checked;
    const bool outsideOnly = !write && doc_.checked;
    const FileScope* pathScope = nullptr;
    std::string_view objectPath;
    for (ComponentSpec& component : node.components) {
        // Goes through Object* so that the static_cast back from void* below yields the same
        // pointer, which a direct Component* to void* conversion would not guarantee.
        void* self = write ? static_cast<Object*>(component.built) : nullptr;
        // The component as the type declaring a field, cast once per declaring type.
        const TypeInfo* castTo = nullptr;
        void* cast = nullptr;
        // The fields as written, template and instance overrides merged.
        const auto authored = [&](std::string_view name) -> const Json* {
            for (const FieldSpec& f : component.fields)
                if (f.field->name == name) return f.value;
            return nullptr;
        };
        for (const FieldSpec& field : component.fields) {
            if (outsideOnly && !ReadsOutside(*field.field->type)) continue;
            // Fields of one object can come from different files, and each file has its own path
            // for that object. The path is looked up again only when the scope changes from one
            // field to the next.
            if (field.scope != pathScope) {
                objectPath = doc_.pathOf(node, *field.scope);
                pathScope = field.scope;
            }
            ctx.file = field.scope->file;
            ctx.object = objectPath;
            ctx.scope = field.scope;
            // The path is shared by all objects, so these two pushes must be matched by the two
            // pops after the decode. Any new early exit belongs above them.
            ctx.path.push(component.type->name);
            ctx.path.push(field.field->name);
            const FieldRules* rules = &field.field->rules;
            FieldRules conditional;
            // Whether such a field is required depends on another field's value, so the rules are
            // worked out afresh from the merged values of this component. The copy lives until the
            // end of this iteration, long enough for the decode.
            if (rules->required && !rules->whenField.empty()) {
                conditional = RulesFor(*field.field, authored);
                rules = &conditional;
            }
            void* destination = nullptr;
            if (self != nullptr) {
                if (field.field->owner != castTo) {
                    castTo = field.field->owner;
                    cast = castTo->cast ? castTo->cast(static_cast<Object*>(self)) : self;
                }
                destination = cast ? field.field->address(cast) : nullptr;
            }
            DecodeValue(*field.value, *field.field->type, destination, ctx, rules);
            ctx.path.pop();
            ctx.path.pop();
        }
        // A required field nobody wrote is reported where the component was added.
        if (!write && !outsideOnly) {
            if (component.scope != pathScope) {
                objectPath = doc_.pathOf(node, *component.scope);
                pathScope = component.scope;
            }
            ctx.file = component.scope->file;
            ctx.object = objectPath;
            ctx.scope = component.scope;
            ctx.path.push(component.type->name);
            CheckRequiredFieldsWritten(*component.type, authored, ctx);
            ctx.path.pop();
        }
    }
}

// Validates the whole document. The first run without problems marks it as checked, and later runs
// then decode just the fields that read something outside it, yet still resolve the references
// those fields yield.
void DocumentBuilder::check(DataErrors& errors) {
    // `errors` may already hold problems from elsewhere, so success is judged by whether the count
    // grew, not by whether the list is empty.
    const size_t before = errors.size();
    const bool full = !doc_.checked;
    ReadGuarded(doc_.file, errors, [&] {
        std::vector<PendingRef> refs;
        refs.reserve(doc_.referenceCount);
        // Filled in reverse so that objects come off in file order, parents first, as create
        // visits them. With roots A (children B, C) and D the stack starts as D, A; popping A adds
        // C, B, giving A, B, C, D.
        std::vector<ObjectSpec*> stack(doc_.roots.rbegin(), doc_.roots.rend());
        while (!stack.empty()) {
            ObjectSpec* node = stack.back();
            stack.pop_back();
            decodeComponents(*node, false, refs, errors);
            stack.insert(stack.end(), node->children.rbegin(), node->children.rend());
        }
        // Only a full check meets every reference; a shorter one would store too small a count for
        // later reserves.
        if (full) doc_.referenceCount = refs.size();
        resolve(refs, false, errors);
    });
    if (full && errors.size() == before) doc_.checked = true;
}

void DocumentBuilder::resolve(std::vector<PendingRef>& refs, bool write, DataErrors& errors) {
    for (PendingRef& ref : refs) {
        if (!ref.ref.templatePath.empty()) {
            ResolveTemplateRef(ref, templates_, write, errors, &lookups_);
            continue;
        }
        // The reference carries its scope as an opaque pointer, which decodeComponents filled in
        // from the field's FileScope. Searching from that scope lets a reference inside a template
        // find the object of its own instance.
        const FileScope& scope = *static_cast<const FileScope*>(ref.scope);
        ObjectSpec* target = doc_.find(scope, ref.ref.object);
        if (target == nullptr) {
            refError(ref,
                     "no object \"" + std::string(ref.ref.object) + "\" in this " +
                         (scope.root ? "template" : "scene"),
                     errors);
            continue;
        }
        ComponentSpec* component = nullptr;
        if (needsComponent(ref)) {
            for (ComponentSpec& c : target->components)
                if (ref.anyComponent || c.type->isA(*ref.component)) {
                    component = &c;
                    break;
                }
            if (component == nullptr) {
                refError(ref, "object \"" + std::string(ref.ref.object) + "\" has no " + componentName(ref),
                         errors);
                continue;
            }
        }
        if (write) BindReference(ref, target->built, component ? component->built : nullptr);
    }
}

void ResolveTemplateRef(const PendingRef& ref, TemplateLibrary& templates, bool write, DataErrors& errors,
                        LoadLookups* lookups) {
    const std::string path(ref.ref.templatePath);
    // Asked before Get so that a missing file gets its own message, apart from a template that
    // exists but has problems.
    if (!templates.Exists(path, lookups)) {
        refError(ref,
                 "no template \"" + path + "\" (" + path + std::string(kTemplateFileEnding) + " not found)",
                 errors);
        return;
    }
    bool building = false;
    const size_t before = errors.size();
    GameObject* root = templates.Get(path, errors, &building);
    if (root == nullptr) {
        // A template that refers to itself is checked before its objects exist. A broken one
        // names its problems under its own file.
        if (!building && errors.size() == before)
            refError(ref, "template \"" + path + "\" has problems", errors);
        return;
    }
    GameObject* object = root;
    if (!ref.ref.object.empty()) {
        Transform* t = root->transform().Find(ref.ref.object);
        if (t == nullptr) {
            refError(ref, "no object \"" + std::string(ref.ref.object) + "\" in template \"" + path + "\"",
                     errors);
            return;
        }
        object = &t->gameObject();
    }
    Component* component = nullptr;
    if (needsComponent(ref)) {
        component = ComponentFor(ref, *object);
        if (component == nullptr) {
            refError(ref,
                     "template \"" + path + "\" has no " + componentName(ref) +
                         (ref.ref.object.empty() ? "" : " on \"" + std::string(ref.ref.object) + "\""),
                     errors);
            return;
        }
    }
    if (write) BindReference(ref, object, component);
}

// Creates one object and then its children, depth first. It records the live pointers in the
// specs, which is where decodeComponents and resolve pick them up.
GameObject* DocumentBuilder::create(World& world, ObjectSpec& node, Transform* parent,
                                    std::vector<PendingRef>& refs, DataErrors& errors) {
    GameObject* object = world.CreateGameObject(node.name, parent);
    object->setTag(node.tag);
    object->setLayer(node.layer);
    object->SetActive(node.active);  // Only the flag: nothing runs before EndBuild.
    Transform& t = object->transform();
    t.setLocalPosition(node.position);
    t.setLocalRotation(node.rotation);
    t.setLocalScale(node.scale);
    node.built = object;
    // One more than the written components, for the transform that ComponentFor also meets in this
    // list.
    object->reserveComponents(node.components.size() + 1);
    t.reserveChildren(node.children.size());
    for (ComponentSpec& entry : node.components) {
        Component* c = object->AddComponent(entry.type->createComponent());
        c->setEnabled(entry.enabled);
        entry.built = c;
    }
    // Has to follow the loop above, because the fields are written through `entry.built`.
    decodeComponents(node, true, refs, errors);
    for (ObjectSpec* child : node.children) create(world, *child, &t, refs, errors);
    return object;
}

// Problems met while building are added to `errors` but do not stop it: the roots are returned
// either way, so the caller has to look at `errors`.
std::vector<GameObject*> DocumentBuilder::build(
    World& world, Transform* parent, DataErrors& errors,
    const std::function<void(const std::vector<GameObject*>&)>& created) {
    world.BeginBuild();
    std::vector<PendingRef> refs;
    refs.reserve(doc_.referenceCount);
    std::vector<GameObject*> roots;
    roots.reserve(doc_.roots.size());
    for (ObjectSpec* root : doc_.roots) roots.push_back(create(world, *root, parent, refs, errors));
    if (created) created(roots);
    // Must come after the last create, since a reference may name an object further down the file
    // whose `built` is set only then.
    resolve(refs, true, errors);
    world.EndBuild();
    return roots;
}

}  // namespace engine
