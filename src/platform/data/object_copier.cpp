#include "platform/data/object_copier.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/core/log.h"
#include "platform/data/field_codec.h"
#include "platform/data/response_list.h"

namespace engine {

Object* ObjectCopier::mapped(Object* original) const {
    auto it = std::lower_bound(map_.begin(), map_.end(), original, [](const auto& entry, const Object* o) {
        return std::less<const Object*>()(entry.first, o);
    });
    return it != map_.end() && it->first == original ? it->second : original;
}

void ObjectCopier::copyFields(const TypeInfo& type, const void* src, void* dst) {
    void* from = const_cast<void*>(src);  // Only read.
    // A type's fields come grouped by the type declaring them: both objects are cast to each
    // declaring type once, not once a field (FieldAddress casts every time).
    const TypeInfo* owner = nullptr;
    void* ownerFrom = from;
    void* ownerTo = dst;
    for (const FieldInfo* field : fieldsOf(type)) {
        if (field->owner != owner) {
            owner = field->owner;
            const bool cast = owner->cast != nullptr;
            ownerFrom = cast ? owner->cast(static_cast<Object*>(from)) : from;
            ownerTo = cast ? owner->cast(static_cast<Object*>(dst)) : dst;
        }
        copyValue(*field->type, ownerFrom ? field->address(ownerFrom) : nullptr,
                  ownerTo ? field->address(ownerTo) : nullptr);
    }
}

void ObjectCopier::copyValue(const ValueType& type, const void* src, void* dst) {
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
            type.refSet(dst, mapped(type.refGet(src)));
            break;
        case FieldKind::Asset:
            type.assetSet(dst, type.assetGet(src));
            break;
        case FieldKind::Record:
            if (const TypeInfo* record = TypeRegistry::get().find(*type.targetType))
                copyFields(*record, src, dst);
            break;
        case FieldKind::List: {
            const size_t n = type.listSize(src);
            type.listResize(dst, n);
            void* from = const_cast<void*>(src);  // Only read.
            for (size_t i = 0; i < n; ++i)
                copyValue(*type.element, type.listAt(from, i), type.listAt(dst, i));
            break;
        }
        case FieldKind::Response: {
            const ResponseListBase* from = type.response(const_cast<void*>(src));
            ResponseListBase* to = type.response(dst);
            to->calls = from->calls;
            for (BoundCall& call : to->calls) {
                call.target = static_cast<GameObject*>(mapped(call.target.get()));
                call.objectArgument = mapped(call.objectArgument.get());
            }
            break;
        }
    }
}

const std::vector<const FieldInfo*>& ObjectCopier::fieldsOf(const TypeInfo& type) {
    auto it = fields_.find(&type);
    if (it == fields_.end()) it = fields_.emplace(&type, type.allFields()).first;
    return it->second;
}

GameObject* ObjectCopier::copyTree(const GameObject& original, Transform* parent, GameObject* spare) {
    GameObject* copy = spare != nullptr ? spare : world_.CreateGameObject(original.name(), parent);
    copy->setTag(original.tag());
    copy->setLayer(original.layer());
    copy->SetActive(original.activeSelf());
    const Transform& from = original.transform();
    Transform& to = copy->transform();
    to.setLocalPosition(from.localPosition());
    to.setLocalRotation(from.localRotation());
    to.setLocalScale(from.localScale());
    map_.emplace_back(&original, copy);
    map_.emplace_back(&from, &to);
    // A spare holds the components a copy gets, after its transform, in the original's order.
    size_t spareComponent = 1;
    for (const auto& c : original.components()) {
        if (c.get() == &from) continue;
        const TypeInfo* type = TypeRegistry::get().find(typeid(*c));
        if (type == nullptr || type->createComponent == nullptr) {
            Log::Error("copy of \"" + original.name() + "\": a component of unregistered type " +
                       std::string(typeid(*c).name()) + " is left out");
            continue;
        }
        Component* made = spare != nullptr ? spare->components()[spareComponent++].get()
                                           : copy->AddComponent(type->createComponent());
        made->setEnabled(c->enabled());
        map_.emplace_back(c.get(), made);
        components_.push_back({type, c.get(), made});
    }
    // A spare has its original's children, in order (World::TakeSpare checks its shape).
    const auto& children = from.children();
    for (size_t i = 0; i < children.size(); ++i)
        copyTree(children[i]->gameObject(), &to,
                 spare != nullptr ? &to.children()[i]->gameObject() : nullptr);
    return copy;
}

void ObjectCopier::copyAllFields() {
    std::sort(map_.begin(), map_.end(),
              [](const auto& a, const auto& b) { return std::less<const Object*>()(a.first, b.first); });
    for (const CopiedComponent& c : components_)
        copyFields(*c.type, static_cast<const Object*>(c.original), static_cast<Object*>(c.copy));
}

GameObject* ObjectCopier::clone(const GameObject& original, Transform* parent) {
    world_.BeginBuild();
    map_.clear();
    components_.clear();
    GameObject* copy = copyTree(original, parent, world_.TakeSpare(original, parent));
    if (parent == nullptr) {
        copy->transform().setLocalPosition(original.transform().position());
        copy->transform().setLocalRotation(original.transform().rotation());
    }
    copyAllFields();
    world_.EndBuild();
    return copy;
}

GameObject* ObjectCopier::makeSpare(const GameObject& original) {
    map_.clear();
    components_.clear();
    GameObject* spare = makeSpareTree(original, nullptr);
    // Copied now so that the spare's strings and lists have the room a copy needs; copied again
    // when the spare is taken.
    copyAllFields();
    return spare;
}

GameObject* ObjectCopier::makeSpareTree(const GameObject& original, GameObject* parent) {
    GameObject* spare = world_.CreateSpareObject(original.name(), parent);
    {
        ObjectRegistry::Unregistered unregistered;
        for (const auto& c : original.components()) {
            if (c.get() == &original.transform()) continue;
            const TypeInfo* type = TypeRegistry::get().find(typeid(*c));
            if (type == nullptr || type->createComponent == nullptr) continue;
            Component* made = spare->AddComponent(type->createComponent());
            map_.emplace_back(c.get(), made);
            components_.push_back({type, c.get(), made});
        }
    }
    map_.emplace_back(&original, spare);
    map_.emplace_back(&original.transform(), &spare->transform());
    for (const Transform* child : original.transform().children()) makeSpareTree(child->gameObject(), spare);
    return spare;
}

}  // namespace engine
