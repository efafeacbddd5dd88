#include "platform/data/scene_writer.h"

#include <unordered_map>

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/data/data_layer.h"
#include "platform/data/field_codec.h"

namespace engine {

namespace {

class DocumentNamer final : public ReferenceNamer {
public:
    explicit DocumentNamer(const std::vector<const GameObject*>& roots) {
        layer_ = DataLayer::current();
        for (const GameObject* root : roots) add(*root, root->name());
    }

    Json name(const Object* target, FieldKind kind) override {
        if (target == nullptr) return nullptr;
        const auto* component = dynamic_cast<const Component*>(target);
        const GameObject* object =
            component ? &component->gameObject() : dynamic_cast<const GameObject*>(target);
        if (object == nullptr) return nullptr;
        const bool wantsComponent = kind == FieldKind::Component;
        std::string componentType;
        if (wantsComponent) {
            const TypeInfo* type = TypeRegistry::get().find(typeid(*component));
            if (type == nullptr) return unnamed(*object);
            componentType = type->name;
        }
        if (auto it = paths_.find(object); it != paths_.end()) {
            if (!wantsComponent) return it->second;
            return Json{{"object", it->second}, {"component", componentType}};
        }
        if (layer_ != nullptr && layer_->templates().Holds(*object)) {
            // Walk up to the template's root: the child of the hidden holder.
            const GameObject* root = object;
            std::string below;
            while (root->transform().parent() != nullptr && layer_->templates().PathOf(*root).empty()) {
                below = below.empty() ? root->name() : root->name() + "/" + below;
                root = &root->transform().parent()->gameObject();
            }
            const std::string path = layer_->templates().PathOf(*root);
            if (!path.empty()) {
                Json ref{{"template", path}};
                if (!below.empty()) ref["object"] = below;
                if (wantsComponent) ref["component"] = componentType;
                return ref;
            }
        }
        return unnamed(*object);
    }

private:
    void add(const GameObject& object, const std::string& path) {
        paths_.emplace(&object, path);
        for (const Transform* child : object.transform().children())
            add(child->gameObject(), path + "/" + child->gameObject().name());
    }
    Json unnamed(const GameObject& object) {
        Log::Warning("writing objects: a reference to \"" + object.name() +
                     "\" points outside them and is written as null");
        return nullptr;
    }

    DataLayer* layer_ = nullptr;
    std::unordered_map<const GameObject*, std::string> paths_;
};

Json vec3(glm::vec3 v) {
    return Json::array({NumberJson(v.x), NumberJson(v.y), NumberJson(v.z)});
}

Json writeObject(const GameObject& object, DocumentNamer& namer) {
    Json o = Json::object();
    o["name"] = object.name();
    if (object.tag() != "Untagged") o["tag"] = object.tag();
    if (object.layer() != 0) {
        const DataLayer* layer = DataLayer::current();
        const std::string name = layer ? layer->settings().LayerToName(object.layer()) : std::string();
        o["layer"] = name.empty() ? Json(object.layer()) : Json(name);
    }
    if (!object.activeSelf()) o["active"] = false;
    const Transform& t = object.transform();
    if (t.localPosition() != glm::vec3(0.f)) o["position"] = vec3(t.localPosition());
    if (t.localRotation() != glm::quat(1.f, 0.f, 0.f, 0.f))
        o["rotation"] = vec3(math::ToEuler(t.localRotation()));
    if (t.localScale() != glm::vec3(1.f)) o["scale"] = vec3(t.localScale());
    Json components = Json::array();
    for (const auto& c : object.components()) {
        if (c.get() == &t) continue;
        const TypeInfo* type = TypeRegistry::get().find(typeid(*c));
        if (type == nullptr) {
            Log::Warning("writing \"" + object.name() + "\": a component of unregistered type " +
                         typeid(*c).name() + " is left out");
            continue;
        }
        Json entry{{"type", type->name}};
        if (!c->enabled()) entry["enabled"] = false;
        Json fields = EncodeFields(*type, static_cast<const Object*>(c.get()), namer);
        if (!fields.empty()) entry["fields"] = std::move(fields);
        components.push_back(std::move(entry));
    }
    if (!components.empty()) o["components"] = std::move(components);
    Json children = Json::array();
    for (const Transform* child : t.children()) children.push_back(writeObject(child->gameObject(), namer));
    if (!children.empty()) o["children"] = std::move(children);
    return o;
}

}  // namespace

std::string WriteSceneText(const std::vector<const GameObject*>& roots) {
    DocumentNamer namer(roots);
    Json objects = Json::array();
    for (const GameObject* root : roots) objects.push_back(writeObject(*root, namer));
    return Json{{"objects", std::move(objects)}}.dump(2) + "\n";
}

std::string WriteTemplateText(const GameObject& root) {
    DocumentNamer namer({&root});
    return writeObject(root, namer).dump(2) + "\n";
}

std::string WriteAssetText(const Asset& asset) {
    const TypeInfo* type = TypeRegistry::get().find(typeid(asset));
    if (type == nullptr) return {};
    DocumentNamer namer({});
    return Json{{"type", type->name},
                {"fields", EncodeFields(*type, static_cast<const Object*>(&asset), namer)}}
               .dump(2) +
           "\n";
}

}  // namespace engine
