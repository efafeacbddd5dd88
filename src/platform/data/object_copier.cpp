#include "platform/data/object_copier.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/data/field_codec.h"
#include "platform/data/response_list.h"

namespace engine {

namespace {

using CopyMap = std::unordered_map<const Object*, Object*>;

Object* mapped(Object* original, const CopyMap& map) {
    auto it = map.find(original);
    return it == map.end() ? original : it->second;
}

void copyFields(const TypeInfo& type, const void* src, void* dst, const CopyMap& map);

void copyValue(const ValueType& type, const void* src, void* dst, const CopyMap& map) {
    switch (type.kind) {
        case FieldKind::Bool:
            *static_cast<bool*>(dst) = *static_cast<const bool*>(src);
            break;
        case FieldKind::Int:
            *static_cast<int*>(dst) = *static_cast<const int*>(src);
            break;
        case FieldKind::Float:
            *static_cast<float*>(dst) = *static_cast<const float*>(src);
            break;
        case FieldKind::String:
            *static_cast<std::string*>(dst) = *static_cast<const std::string*>(src);
            break;
        case FieldKind::Enum:
            type.enumSet(dst, type.enumGet(src));
            break;
        case FieldKind::Vec2:
            *static_cast<glm::vec2*>(dst) = *static_cast<const glm::vec2*>(src);
            break;
        case FieldKind::Vec3:
            *static_cast<glm::vec3*>(dst) = *static_cast<const glm::vec3*>(src);
            break;
        case FieldKind::Quat:
            *static_cast<glm::quat*>(dst) = *static_cast<const glm::quat*>(src);
            break;
        case FieldKind::Color:
            *static_cast<Color*>(dst) = *static_cast<const Color*>(src);
            break;
        case FieldKind::Object:
        case FieldKind::Transform:
        case FieldKind::Component:
            type.refSet(dst, mapped(type.refGet(src), map));
            break;
        case FieldKind::Asset:
            type.assetSet(dst, type.assetGet(src));
            break;
        case FieldKind::Record:
            if (const TypeInfo* record = TypeRegistry::get().find(*type.targetType))
                copyFields(*record, src, dst, map);
            break;
        case FieldKind::List: {
            const size_t n = type.listSize(src);
            type.listResize(dst, n);
            void* from = const_cast<void*>(src);  // Only read.
            for (size_t i = 0; i < n; ++i)
                copyValue(*type.element, type.listAt(from, i), type.listAt(dst, i), map);
            break;
        }
        case FieldKind::Response: {
            const ResponseListBase* from = type.response(const_cast<void*>(src));
            ResponseListBase* to = type.response(dst);
            to->calls = from->calls;
            for (BoundCall& call : to->calls) {
                call.target = static_cast<GameObject*>(mapped(call.target.get(), map));
                call.objectArgument = mapped(call.objectArgument.get(), map);
            }
            break;
        }
    }
}

void copyFields(const TypeInfo& type, const void* src, void* dst, const CopyMap& map) {
    void* from = const_cast<void*>(src);  // Only read.
    for (const FieldInfo* field : type.allFields())
        copyValue(*field->type, FieldAddress(*field, from), FieldAddress(*field, dst), map);
}

struct CopiedComponent {
    const TypeInfo* type;
    const Component* original;
    Component* copy;
};

GameObject* copyTree(World& world, const GameObject& original, Transform* parent, CopyMap& map,
                     std::vector<CopiedComponent>& components) {
    GameObject* copy = world.CreateGameObject(original.name(), parent);
    copy->setTag(original.tag());
    copy->setLayer(original.layer());
    copy->SetActive(original.activeSelf());
    const Transform& from = original.transform();
    Transform& to = copy->transform();
    to.setLocalPosition(from.localPosition());
    to.setLocalRotation(from.localRotation());
    to.setLocalScale(from.localScale());
    map[&original] = copy;
    map[&from] = &to;
    for (const auto& c : original.components()) {
        if (c.get() == &from) continue;
        const TypeInfo* type = TypeRegistry::get().find(typeid(*c));
        if (type == nullptr || type->createComponent == nullptr) {
            Log::Error("copy of \"" + original.name() + "\": a component of unregistered type " +
                       std::string(typeid(*c).name()) + " is left out");
            continue;
        }
        Component* made = copy->AddComponent(type->createComponent());
        made->setEnabled(c->enabled());
        map[c.get()] = made;
        components.push_back({type, c.get(), made});
    }
    for (const Transform* child : from.children()) copyTree(world, child->gameObject(), &to, map, components);
    return copy;
}

}  // namespace

GameObject* ObjectCopier::clone(const GameObject& original, Transform* parent) {
    world_.BeginBuild();
    CopyMap map;
    std::vector<CopiedComponent> components;
    GameObject* copy = copyTree(world_, original, parent, map, components);
    if (parent == nullptr) {
        copy->transform().setLocalPosition(original.transform().position());
        copy->transform().setLocalRotation(original.transform().rotation());
    }
    for (const CopiedComponent& c : components)
        copyFields(*c.type, static_cast<const Object*>(c.original), static_cast<Object*>(c.copy), map);
    world_.EndBuild();
    return copy;
}

}  // namespace engine
