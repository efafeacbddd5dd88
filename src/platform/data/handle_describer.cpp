#include "platform/data/handle_describer.h"

#include "platform/data/data_layer.h"
#include "platform/data/field_codec.h"
#include "platform/data/response_list.h"

namespace engine {

namespace {

bool holds(const ValueType& type, void* value, const void* handle, ValuePath& path);

bool fieldsHold(const TypeInfo& type, void* self, const void* handle, ValuePath& path) {
    for (const FieldInfo* field : type.allFields()) {
        void* at = FieldAddress(*field, self);
        if (at == nullptr) continue;
        path.push(field->name);
        if (holds(*field->type, at, handle, path)) return true;
        path.pop();
    }
    return false;
}

bool holds(const ValueType& type, void* value, const void* handle, ValuePath& path) {
    switch (type.kind) {
        case FieldKind::Object:
        case FieldKind::Transform:
        case FieldKind::Component:
            return value == handle;
        case FieldKind::List:
            for (size_t i = 0, n = type.listSize(value); i < n; ++i) {
                path.pushIndex(i);
                if (holds(*type.element, type.listAt(value, i), handle, path)) return true;
                path.pop();
            }
            return false;
        case FieldKind::Record: {
            const TypeInfo* record = TypeRegistry::get().find(*type.targetType);
            return record != nullptr && fieldsHold(*record, value, handle, path);
        }
        case FieldKind::Response: {
            const std::vector<BoundCall>& calls = type.response(value)->calls;
            for (size_t i = 0; i < calls.size(); ++i) {
                if (&calls[i].target != handle) continue;
                path.pushIndex(i);
                path.push("target");
                return true;
            }
            return false;
        }
        default:
            return false;
    }
}

std::string objectPath(const GameObject& object) {
    std::string out = object.name();
    for (const Transform* t = object.transform().parent(); t != nullptr; t = t->parent())
        out = t->gameObject().name() + "/" + out;
    return out;
}

}  // namespace

std::string DescribeHandle(const void* handle) {
    World* world = World::currentOrNull();
    if (world == nullptr) return {};
    for (const GameObject* object : world->objects()) {
        if (object == nullptr) continue;
        for (const auto& component : object->components()) {
            const TypeInfo* type = TypeRegistry::get().typeOf(*component);
            ValuePath path;
            path.push(type != nullptr ? std::string_view(type->name) : std::string_view());
            if (type != nullptr && fieldsHold(*type, static_cast<Object*>(component.get()), handle, path))
                return "object \"" + objectPath(*object) + "\", " + path.text();
        }
    }
    if (DataLayer* layer = DataLayer::of(*world)) {
        for (const auto& [assetPath, asset] : layer->assets().loaded()) {
            const TypeInfo* type = TypeRegistry::get().typeOf(*asset);
            ValuePath path;
            path.push(type != nullptr ? std::string_view(type->name) : std::string_view());
            if (type != nullptr && fieldsHold(*type, static_cast<Object*>(asset.get()), handle, path))
                return "asset \"" + assetPath + "\", " + path.text();
        }
    }
    return {};
}

}  // namespace engine
