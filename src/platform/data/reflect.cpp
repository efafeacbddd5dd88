#include "platform/data/reflect.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/core/log.h"

namespace engine {

const char* FieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool:
            return "bool";
        case FieldKind::Int:
            return "integer";
        case FieldKind::Float:
            return "number";
        case FieldKind::String:
            return "string";
        case FieldKind::Enum:
            return "enum name";
        case FieldKind::Vec2:
            return "2-vector";
        case FieldKind::Vec3:
            return "3-vector";
        case FieldKind::Quat:
            return "rotation (Euler degrees)";
        case FieldKind::Color:
            return "colour";
        case FieldKind::Object:
            return "object reference";
        case FieldKind::Transform:
            return "transform reference";
        case FieldKind::Component:
            return "component reference";
        case FieldKind::Asset:
            return "asset reference";
        case FieldKind::Record:
            return "record";
        case FieldKind::List:
            return "list";
        case FieldKind::Response:
            return "response list";
    }
    return "?";
}

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "none";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::String:
            return "string";
        case ArgKind::Payload:
            return "payload";
        case ArgKind::Object:
            return "object";
        case ArgKind::Transform:
            return "transform";
        case ArgKind::Component:
            return "component";
        case ArgKind::Asset:
            return "asset";
    }
    return "?";
}

bool IsReferenceArg(ArgKind kind) {
    return kind == ArgKind::Object || kind == ArgKind::Transform || kind == ArgKind::Component ||
           kind == ArgKind::Asset;
}

ArgKind ArgKindOf(const CallArg& arg) {
    if (arg.payload != nullptr) return ArgKind::Payload;
    if (arg.reference != ArgKind::None) return arg.reference;
    return ArgKindOf(arg.value);
}

ArgKind ArgKindOf(const MessageArg& value) {
    switch (value.index()) {
        case 1:
            return ArgKind::Bool;
        case 2:
            return ArgKind::Int;
        case 3:
            return ArgKind::Float;
        case 4:
            return ArgKind::String;
        default:
            return ArgKind::None;
    }
}

const std::string* EnumInfo::nameOf(int value) const {
    for (const auto& [n, v] : values)
        if (v == value) return &n;
    return nullptr;
}

bool EnumInfo::valueOf(std::string_view name, int& out) const {
    for (const auto& [n, v] : values)
        if (n == name) {
            out = v;
            return true;
        }
    return false;
}

std::vector<const FieldInfo*> TypeInfo::allFields() const {
    std::vector<const FieldInfo*> out;
    if (base) out = base->allFields();
    for (const FieldInfo& f : fields) {
        auto same =
            std::find_if(out.begin(), out.end(), [&](const FieldInfo* o) { return o->name == f.name; });
        if (same != out.end())
            *same = &f;  // A derived declaration of the same name wins.
        else
            out.push_back(&f);
    }
    return out;
}

const FieldInfo* TypeInfo::findField(std::string_view name) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == name) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view name) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base)
        for (const MethodInfo& m : t->methods)
            if (m.name == name) return &m;
    return nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view name, ArgKind arg) const {
    const MethodInfo* noArg = nullptr;
    for (const TypeInfo* t = this; t != nullptr; t = t->base)
        for (const MethodInfo& m : t->methods) {
            if (m.name != name) continue;
            const bool numeric = (m.arg == ArgKind::Int || m.arg == ArgKind::Float) &&
                                 (arg == ArgKind::Int || arg == ArgKind::Float);
            if (m.arg == arg || numeric) return &m;
            if (m.arg == ArgKind::None && noArg == nullptr) noArg = &m;
        }
    return noArg;
}

bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base)
        if (t == &other) return true;
    return false;
}

TypeRegistry& TypeRegistry::get() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo* TypeRegistry::add(std::unique_ptr<TypeInfo> type, bool& isNew) {
    auto existing = byType_.find(std::type_index(*type->cppType));
    if (existing != byType_.end()) {
        isNew = false;
        return existing->second;
    }
    if (type->name.empty()) {
        // A Declare that does not name its type: a programming error, found at start-up.
        Log::Error(std::string("a declared type has no name (") + type->cppType->name() + ")");
        std::abort();
    }
    isNew = true;
    typeOfCache_.clear();
    TypeInfo* raw = type.get();
    byName_[raw->name] = raw;
    byType_[std::type_index(*raw->cppType)] = raw;
    types_.push_back(std::move(type));
    resolveBases();
    return raw;
}

void TypeRegistry::resolveBases() {
    for (const auto& t : types_)
        if (t->baseType != nullptr && t->base == nullptr) t->base = find(*t->baseType);
}

std::vector<std::string> TypeRegistry::unresolvedBases() const {
    std::vector<std::string> out;
    for (const TypeInfo* t : all())
        if (t->baseType != nullptr && t->base == nullptr) out.push_back(t->name + ": " + t->baseType->name());
    return out;
}

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The enumerators of an enumerator list as written ("A, B = 3, C"): names and values, a value
// left out counting on from the one before.
std::vector<std::pair<std::string, int>> parseEnumerators(std::string_view list, std::string_view enumName) {
    std::vector<std::pair<std::string, int>> out;
    int next = 0;
    while (!trimmed(list).empty()) {
        const size_t comma = list.find(',');
        std::string_view item = list.substr(0, comma);
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        std::string_view name = item;
        int value = next;
        if (const size_t eq = item.find('='); eq != std::string_view::npos) {
            name = item.substr(0, eq);
            const std::string literal(trimmed(item.substr(eq + 1)));
            char* end = nullptr;
            const long parsed = std::strtol(literal.c_str(), &end, 0);
            if (literal.empty() || *end != '\0') {
                // A programming error in the enum's declaration, found at start-up.
                Log::Error("enum " + std::string(enumName) + ": the value of " + std::string(trimmed(name)) +
                           " must be an integer literal, not \"" + literal + "\"");
                std::abort();
            }
            value = static_cast<int>(parsed);
        }
        out.emplace_back(std::string(trimmed(name)), value);
        next = value + 1;
    }
    return out;
}

}  // namespace

void TypeRegistry::enumeration(const std::type_info& type, const EnumDeclaration& declaration) {
    auto& slot = enums_[std::type_index(type)];
    if (slot) return;
    slot = std::make_unique<EnumInfo>();
    slot->name = declaration.name;
    const auto enumerators = parseEnumerators(declaration.values, declaration.name);
    if (!declaration.flags) {
        slot->values = enumerators;
        return;
    }
    // Every combination of the flags, by value: "Nothing", "X", "Y", "X, Y", ...
    int all = 0;
    for (const auto& e : enumerators) all |= e.second;
    for (int value = 0; value <= all; ++value) {
        if ((value & ~all) != 0) continue;
        std::string name;
        for (const auto& [flag, bit] : enumerators)
            if ((value & bit) != 0) name += (name.empty() ? "" : ", ") + flag;
        slot->values.emplace_back(name.empty() ? "Nothing" : name, value);
    }
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(const std::type_info& type) const {
    auto it = byType_.find(std::type_index(type));
    return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::typeOf(const Object& object) const {
    if (const TypeInfo* exact = find(typeid(object))) return exact;
    // An unregistered subclass: the most derived registered type it is an instance of. The walk
    // casts to every registered type, so its answer is kept per dynamic type.
    const std::type_index dynamicType(typeid(object));
    const std::lock_guard<std::mutex> lock(typeOfCacheMutex_);
    if (auto cached = typeOfCache_.find(dynamicType); cached != typeOfCache_.end()) return cached->second;
    const TypeInfo* best = nullptr;
    for (const auto& t : types_) {
        if (t->cast == nullptr || t->cast(const_cast<Object*>(&object)) == nullptr) continue;
        if (best == nullptr || t->isA(*best)) best = t.get();
    }
    typeOfCache_.emplace(dynamicType, best);
    return best;
}

const EnumInfo* TypeRegistry::findEnum(const std::type_info& type) const {
    auto it = enums_.find(std::type_index(type));
    return it == enums_.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (const auto& t : types_) out.push_back(t.get());
    std::sort(out.begin(), out.end(), [](const TypeInfo* a, const TypeInfo* b) { return a->name < b->name; });
    return out;
}

bool CallMethod(Object& object, std::string_view method, const CallArg& arg) {
    const TypeInfo* type = TypeRegistry::get().typeOf(object);
    if (type == nullptr) return false;
    const MethodInfo* m = type->findMethod(method, ArgKindOf(arg));
    if (m == nullptr) return false;
    void* self = m->owner->cast ? m->owner->cast(&object) : nullptr;
    if (self == nullptr) return false;
    m->call(self, arg);
    return true;
}

}  // namespace engine
