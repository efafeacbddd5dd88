#pragma once
// Reflection of authored fields and bindable methods.
//
// Every component, data-asset and record type that data can name declares itself inside its
// class, through a static `Declare` function next to its fields, declared in the header and
// defined in the type's .cpp (so headers need only platform/data/declare.h):
//
//   void Gate::Declare(engine::TypeBuilder<Gate>& type) {
//       type.name("Gate")
//           .FIELD(Quantity).count()
//           .FIELD(IsPlayerGate)
//           .FIELD(Label).required()
//           .METHOD(GateTrigger);
//   }
//
// FIELD and METHOD name a member once: data uses the member's own name. FIELD_AS and METHOD_AS
// give data a different name (`FIELD_AS(text_, "text")`); METHOD_TAKING picks one overload
// (`METHOD_TAKING(Play, const std::string&)`). Assets add `.menu({...})` (their creation-menu
// entry) and derived types `.base<B>()`, which is found by type whenever B is declared, before or
// after. A folder's registration is a list of its types, `TypeRegistry::get().declare<A, B>()`.
//
// What follows a field declares rules for its authored value, which the loader and `validate`
// enforce like any other problem: `.required()` (a reference that must name an object, component
// or asset of its type; null or left out is refused), `.requiredWhen<&T::Flag>("Flag", value)`
// (required only while that bool field holds `value`), `.range(min, max)` (a number, or every
// number of a list, within [min, max]) and `.count()` (a count of things the game creates or walks
// one by one: 0 to kMaxAuthoredCount).
//
// The scene loader, the template copier, response lists, by-name calls and `laneclash validate`
// all read these declarations: nothing else lists a type's fields. Field kinds follow from the
// C++ type of the member: bool, int, float, std::string, enums (declared with DECLARED_ENUM and
// its kin in declare.h, whose names are registered with the first field of the enum),
// glm::vec2/vec3, glm::quat (authored as Euler degrees), Color, Ref<GameObject>, Ref<Transform>,
// Ref<SomeComponent>, AssetRef<SomeAsset>, registered records, std::vector or std::array of any of
// these (std::vector<bool> has no addressable elements: use std::array<bool, N>), and response
// lists. Bindable methods take no argument, one bool/int/float/string (or enum, bound as
// int) argument, one object, transform or component (GameObject*, Transform*, T*), one asset
// (const AssetRef<T>&), or the payload `const ObjectArray&`.
//
// Registration is explicit: each module and game folder has one Register*Types function, called
// once at start-up (the app and the test support call them all). Registering a type twice keeps
// the first declaration. `component<T>(name)`, `asset<T>` and `record<T>` declare a type from
// outside it (tests use them for their own small types).

#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/data/asset.h"
#include "platform/data/declare.h"
#include "platform/data/payload.h"

namespace engine {

class ResponseListBase;
struct TypeInfo;

enum class FieldKind : uint8_t {
    Bool,
    Int,
    Float,
    String,
    Enum,
    Vec2,
    Vec3,
    Quat,
    Color,
    Object,     // Ref<GameObject>
    Transform,  // Ref<Transform>
    Component,  // Ref<T>, T a component type
    Asset,      // AssetRef<T>
    Record,     // a registered plain record stored by value
    List,       // std::vector<element>
    Response,   // a response list
};
const char* FieldKindName(FieldKind kind);

// The argument kinds a bindable method can take.
enum class ArgKind : uint8_t { None, Bool, Int, Float, String, Payload, Object, Transform, Component, Asset };
const char* ArgKindName(ArgKind kind);
// Object, Transform, Component and Asset: arguments that name something rather than hold a value.
bool IsReferenceArg(ArgKind kind);

// A call's argument: a plain value, the raiser's payload array, or an object, transform,
// component (`object`) or asset named by the call (`reference` says which).
struct CallArg {
    CallArg() = default;
    CallArg(MessageArg v, const ObjectArray* p = nullptr) : value(std::move(v)), payload(p) {}

    MessageArg value;
    const ObjectArray* payload = nullptr;
    ArgKind reference = ArgKind::None;
    Object* object = nullptr;
    std::shared_ptr<Asset> asset;
};
ArgKind ArgKindOf(const MessageArg& value);
// The kind of argument a call passes.
ArgKind ArgKindOf(const CallArg& arg);

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;
    const std::string* nameOf(int value) const;
    bool valueOf(std::string_view name, int& out) const;
};

// How to read and write a value of one C++ type held in a field or list element.
struct ValueType {
    FieldKind kind;
    const std::type_info* cppType = nullptr;
    // Component, Asset, Record: the type referred to or stored. Enum: the enum type.
    const std::type_info* targetType = nullptr;
    const ValueType* element = nullptr;  // List
    size_t fixedSize = 0;                // List: 0 for a std::vector, N for a std::array<E, N>.
    size_t (*listSize)(const void*) = nullptr;
    void (*listResize)(void*, size_t) = nullptr;
    void* (*listAt)(void*, size_t) = nullptr;
    // Object, Transform, Component references.
    Object* (*refGet)(const void*) = nullptr;
    void (*refSet)(void*, Object*) = nullptr;
    // Asset references.
    std::shared_ptr<Asset> (*assetGet)(const void*) = nullptr;
    void (*assetSet)(void*, std::shared_ptr<Asset>) = nullptr;
    // Enums (stored as their underlying integer).
    int (*enumGet)(const void*) = nullptr;
    void (*enumSet)(void*, int) = nullptr;
    // Response lists: the list of bound calls, and the kind of value the raiser passes.
    ResponseListBase* (*response)(void*) = nullptr;
    ArgKind responseArg = ArgKind::None;
};

// Most things the game creates or walks one by one that data may ask for: beyond it a single
// authored number could keep a frame busy for seconds.
inline constexpr int kMaxAuthoredCount = 10000;

// What a declaration demands of a field's authored value (see TypeBuilder).
struct FieldRules {
    bool required = false;  // A reference that must name something.
    // When set, the field is required only while the bool field `whenField` of the same holder
    // holds `whenValue`; `whenDefault` gives that field's value when data leaves it out.
    std::string whenField;
    bool whenValue = false;
    bool (*whenDefault)() = nullptr;
    bool ranged = false;  // Numbers must lie in [min, max].
    double min = 0.0;
    double max = 0.0;
};

struct FieldInfo {
    std::string name;
    const ValueType* type = nullptr;
    FieldRules rules;
    const TypeInfo* owner = nullptr;
    // Address of the field inside an instance of `owner` (a pointer to the owner type itself).
    void* (*address)(void* owner) = nullptr;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    // Component and Asset arguments: the type the argument must be (or derive from).
    const std::type_info* argType = nullptr;
    const TypeInfo* owner = nullptr;
    void (*call)(void* owner, const CallArg& arg) = nullptr;
};

enum class TypeKind : uint8_t { Component, Asset, Record };

// Where an asset type appears in the asset-creation menu.
struct AssetMenu {
    std::string menuName;  // "SO-Architecture/GameEvent"
    std::string fileName;  // default file name for a new asset
    int order = 0;
};

struct TypeInfo {
    std::string name;
    TypeKind kind = TypeKind::Record;
    const std::type_info* cppType = nullptr;
    const TypeInfo* base = nullptr;
    // The C++ base named by `.base<B>()`; `base` is set once B is registered.
    const std::type_info* baseType = nullptr;
    std::vector<FieldInfo> fields;    // Own fields, in declaration order.
    std::vector<MethodInfo> methods;  // Own bindable methods.
    AssetMenu menu;

    // Pointer to this type inside `object`, or null if `object` is not one (components, assets).
    void* (*cast)(Object* object) = nullptr;
    std::unique_ptr<Component> (*createComponent)() = nullptr;  // Null for abstract types.
    std::shared_ptr<Asset> (*createAsset)() = nullptr;          // Null for abstract types.
    // Records: construct, copy and destroy values in place (for list elements and nesting).

    // Fields of the base chain first, then own; each at most once.
    std::vector<const FieldInfo*> allFields() const;
    const FieldInfo* findField(std::string_view name) const;
    // Finds a bindable method by name, searching the base chain. With `arg`, prefers one taking
    // that kind and falls back to one taking nothing.
    const MethodInfo* findMethod(std::string_view name) const;
    const MethodInfo* findMethod(std::string_view name, ArgKind arg) const;
    bool isA(const TypeInfo& other) const;
};

template <class T>
class TypeBuilder;

class TypeRegistry {
public:
    static TypeRegistry& get();

    template <class T>
    TypeBuilder<T> component(std::string name);
    template <class T>
    TypeBuilder<T> asset(std::string name, AssetMenu menu = {});
    template <class T>
    TypeBuilder<T> record(std::string name);
    template <class E>
    void enumeration(std::string name, std::initializer_list<std::pair<const char*, E>> values);
    // Registers an enum declared with DECLARED_ENUM and its kin (declare.h).
    void enumeration(const std::type_info& type, const EnumDeclaration& declaration);

    // Registers each type through its own `static void Declare(TypeBuilder<T>&)`, in any order.
    template <class... T>
    void declare() {
        (declareOne<T>(), ...);
    }

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(const std::type_info& type) const;
    // The registered type of an object's dynamic type, or of its nearest registered base.
    const TypeInfo* typeOf(const Object& object) const;
    const EnumInfo* findEnum(const std::type_info& type) const;
    // Every registered type, sorted by name.
    std::vector<const TypeInfo*> all() const;
    // Types whose declared base is not registered, as "Type: base C++-name" (empty when all are).
    std::vector<std::string> unresolvedBases() const;

    // Internal: used by TypeBuilder.
    TypeInfo* add(std::unique_ptr<TypeInfo> type, bool& isNew);

private:
    template <class T>
    static std::unique_ptr<TypeInfo> makeType(std::string name);
    template <class T>
    void declareOne();
    void resolveBases();

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::map<std::string, TypeInfo*, std::less<>> byName_;  // Looked up by string_view.
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::unordered_map<std::type_index, std::unique_ptr<EnumInfo>> enums_;
    // typeOf answers per dynamic type (null included); cleared when a type is added.
    mutable std::mutex typeOfCacheMutex_;  // typeOf may run on several worlds' threads at once.
    mutable std::unordered_map<std::type_index, const TypeInfo*> typeOfCache_;
};

// Calls a bindable method on an object (component or asset) with an argument; false when the
// object's type has no such method taking that argument.
bool CallMethod(Object& object, std::string_view method, const CallArg& arg);

// ---- Value types, deduced from the C++ type of a member ---------------------------------

namespace reflect_detail {

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {
    using Element = E;
};
template <class T>
struct IsArray : std::false_type {};
template <class E, size_t N>
struct IsArray<std::array<E, N>> : std::true_type {
    using Element = E;
    static constexpr size_t kSize = N;
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsAssetRef : std::false_type {};
template <class T>
struct IsAssetRef<std::shared_ptr<T>> : std::bool_constant<std::is_base_of_v<Asset, T>> {
    using Target = T;
};

template <class T>
const ValueType& valueTypeOf();

template <class T>
ValueType makeValueType() {
    ValueType v{};
    v.cppType = &typeid(T);
    if constexpr (std::is_same_v<T, bool>) {
        v.kind = FieldKind::Bool;
    } else if constexpr (std::is_same_v<T, int>) {
        v.kind = FieldKind::Int;
    } else if constexpr (std::is_same_v<T, float>) {
        v.kind = FieldKind::Float;
    } else if constexpr (std::is_same_v<T, std::string>) {
        v.kind = FieldKind::String;
    } else if constexpr (std::is_enum_v<T>) {
        v.kind = FieldKind::Enum;
        v.targetType = &typeid(T);
        v.enumGet = [](const void* p) { return static_cast<int>(*static_cast<const T*>(p)); };
        v.enumSet = [](void* p, int value) { *static_cast<T*>(p) = static_cast<T>(value); };
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        v.kind = FieldKind::Vec2;
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        v.kind = FieldKind::Vec3;
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        v.kind = FieldKind::Quat;
    } else if constexpr (std::is_same_v<T, Color>) {
        v.kind = FieldKind::Color;
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        if constexpr (std::is_same_v<Target, GameObject>)
            v.kind = FieldKind::Object;
        else if constexpr (std::is_same_v<Target, engine::Transform>)
            v.kind = FieldKind::Transform;
        else
            v.kind = FieldKind::Component;
        v.targetType = &typeid(Target);
        v.refGet = [](const void* p) -> Object* { return static_cast<const T*>(p)->get(); };
        v.refSet = [](void* p, Object* o) { *static_cast<T*>(p) = T(dynamic_cast<Target*>(o)); };
    } else if constexpr (IsAssetRef<T>::value) {
        using Target = typename IsAssetRef<T>::Target;
        v.kind = FieldKind::Asset;
        v.targetType = &typeid(Target);
        v.assetGet = [](const void* p) -> std::shared_ptr<Asset> { return *static_cast<const T*>(p); };
        v.assetSet = [](void* p, std::shared_ptr<Asset> a) {
            *static_cast<T*>(p) = std::dynamic_pointer_cast<Target>(a);
        };
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::Element;
        static_assert(!std::is_same_v<E, bool>,
                      "std::vector<bool> has no addressable elements: use std::array<bool, N>");
        v.kind = FieldKind::List;
        v.element = &valueTypeOf<E>();
        v.listSize = [](const void* p) { return static_cast<const T*>(p)->size(); };
        v.listResize = [](void* p, size_t n) { static_cast<T*>(p)->resize(n); };
        v.listAt = [](void* p, size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
    } else if constexpr (IsArray<T>::value) {
        using E = typename IsArray<T>::Element;
        v.kind = FieldKind::List;
        v.element = &valueTypeOf<E>();
        v.fixedSize = IsArray<T>::kSize;
        v.listSize = [](const void*) { return IsArray<T>::kSize; };
        v.listResize = [](void*, size_t) {};  // Fixed length: the loader checks the authored count.
        v.listAt = [](void* p, size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
    } else if constexpr (std::is_base_of_v<ResponseListBase, T>) {
        v.kind = FieldKind::Response;
        v.response = [](void* p) -> ResponseListBase* { return static_cast<T*>(p); };
        v.responseArg = T::kArgKind;
    } else {
        static_assert(std::is_class_v<T> && std::is_default_constructible_v<T>,
                      "field type has no field kind; register it as a record");
        v.kind = FieldKind::Record;
        v.targetType = &typeid(T);
    }
    return v;
}

template <class T>
const ValueType& valueTypeOf() {
    static const ValueType type = makeValueType<T>();
    return type;
}

template <class A>
constexpr ArgKind argKindOf() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_pointer_v<D>) {
        using P = std::remove_cv_t<std::remove_pointer_t<D>>;
        if constexpr (std::is_same_v<P, GameObject>)
            return ArgKind::Object;
        else if constexpr (std::is_same_v<P, engine::Transform>)
            return ArgKind::Transform;
        else if constexpr (std::is_base_of_v<Component, P>)
            return ArgKind::Component;
        else
            static_assert(sizeof(P) == 0,
                          "a bindable method's pointer argument is a GameObject, Transform or component");
    } else if constexpr (IsAssetRef<D>::value)
        return ArgKind::Asset;
    else if constexpr (std::is_same_v<D, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_same_v<D, int> || std::is_enum_v<D>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
        return ArgKind::String;
    else if constexpr (std::is_same_v<D, ObjectArray>)
        return ArgKind::Payload;
    else
        static_assert(
            sizeof(D) == 0,
            "bindable methods take no argument, bool, int, enum, float, string or const ObjectArray&");
}

// The type a Component or Asset argument must be; null for other kinds.
template <class A>
const std::type_info* argTypeOf() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_pointer_v<D>)
        return &typeid(std::remove_cv_t<std::remove_pointer_t<D>>);
    else if constexpr (IsAssetRef<D>::value)
        return &typeid(typename IsAssetRef<D>::Target);
    else
        return nullptr;
}

template <class A>
decltype(auto) argValue(const CallArg& arg) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_pointer_v<D>) {
        // A named object that is gone, or of another type, arrives as null.
        return dynamic_cast<D>(arg.object);
    } else if constexpr (IsAssetRef<D>::value) {
        return D(std::dynamic_pointer_cast<typename IsAssetRef<D>::Target>(arg.asset));
    } else if constexpr (std::is_same_v<D, ObjectArray>) {
        static const ObjectArray empty;
        return arg.payload ? *arg.payload : empty;
    } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
        static const std::string empty;
        const auto* s = std::get_if<std::string>(&arg.value);
        return D(s ? *s : empty);
    } else if constexpr (std::is_enum_v<D>) {
        const auto* i = std::get_if<int>(&arg.value);
        return static_cast<D>(i ? *i : 0);
    } else {
        if (const auto* x = std::get_if<D>(&arg.value)) return D(*x);
        // Numbers convert between int and float, as authored arguments may be either.
        if constexpr (std::is_same_v<D, float>)
            if (const auto* i = std::get_if<int>(&arg.value)) return static_cast<float>(*i);
        if constexpr (std::is_same_v<D, int>)
            if (const auto* f = std::get_if<float>(&arg.value)) return static_cast<int>(*f);
        return D{};
    }
}

template <class M>
struct MethodTraits;
template <class C, class R>
struct MethodTraits<R (C::*)()> {
    using Class = C;
    static constexpr ArgKind kArg = ArgKind::None;
};
template <class C, class R, class A>
struct MethodTraits<R (C::*)(A)> {
    using Class = C;
    using Arg = A;
    static constexpr ArgKind kArg = argKindOf<A>();
};

template <class M>
struct MemberTraits;
template <class C, class F>
struct MemberTraits<F C::*> {
    using Class = C;
    using Field = F;
};

}  // namespace reflect_detail

template <class T, class F>
class FieldBuilder;

namespace reflect_detail {
// Registers the names of a field's enums (the field's own type, or its list's elements) declared
// with DECLARED_ENUM and its kin; enums registered by hand need nothing.
template <class F>
void declareEnumsOf() {
    if constexpr (IsVector<F>::value) {
        declareEnumsOf<typename IsVector<F>::Element>();
    } else if constexpr (IsArray<F>::value) {
        declareEnumsOf<typename IsArray<F>::Element>();
    } else if constexpr (std::is_enum_v<F>) {
        if constexpr (requires { DeclaredEnum(F{}); })
            TypeRegistry::get().enumeration(typeid(F), DeclaredEnum(F{}));
    }
}
}  // namespace reflect_detail

template <class T>
class TypeBuilder {
public:
    using Type = T;

    TypeBuilder(TypeInfo* type, bool active) : type_(type), active_(active) {}

    // The name data gives the type ("Gate", "ThemeManager.LightColor").
    TypeBuilder& name(std::string typeName) {
        if (active_) type_->name = std::move(typeName);
        return *this;
    }
    // Where an asset type appears in the asset-creation menu.
    TypeBuilder& menu(AssetMenu entry) {
        static_assert(std::is_base_of_v<Asset, T>, "only asset types have a menu entry");
        if (active_) type_->menu = std::move(entry);
        return *this;
    }

    // Declares an authored field; rules for its value may follow (FieldBuilder).
    template <auto Member>
    FieldBuilder<T, typename reflect_detail::MemberTraits<decltype(Member)>::Field> field(std::string name) {
        using Traits = reflect_detail::MemberTraits<decltype(Member)>;
        using F = typename Traits::Field;
        if (!active_) return {*this, 0};
        reflect_detail::declareEnumsOf<F>();
        FieldInfo f;
        f.name = std::move(name);
        f.type = &reflect_detail::valueTypeOf<F>();
        f.owner = type_;
        f.address = [](void* owner) -> void* { return &(static_cast<T*>(owner)->*Member); };
        type_->fields.push_back(std::move(f));
        return {*this, type_->fields.size() - 1};
    }

    template <auto Method>
    TypeBuilder& method(std::string name) {
        using Traits = reflect_detail::MethodTraits<decltype(Method)>;
        if (!active_) return *this;
        MethodInfo m;
        m.name = std::move(name);
        m.arg = Traits::kArg;
        m.owner = type_;
        if constexpr (Traits::kArg == ArgKind::None) {
            m.call = [](void* owner, const CallArg&) { (static_cast<T*>(owner)->*Method)(); };
        } else {
            m.argType = reflect_detail::argTypeOf<typename Traits::Arg>();
            m.call = [](void* owner, const CallArg& arg) {
                (static_cast<T*>(owner)->*Method)(reflect_detail::argValue<typename Traits::Arg>(arg));
            };
        }
        type_->methods.push_back(std::move(m));
        return *this;
    }

    // Declares the registered base type whose fields and methods this type inherits; B may be
    // registered before or after this type.
    template <class B>
    TypeBuilder& base() {
        static_assert(std::is_base_of_v<B, T>);
        if (active_) {
            type_->baseType = &typeid(B);
            type_->base = TypeRegistry::get().find(typeid(B));
        }
        return *this;
    }

    const TypeInfo& info() const { return *type_; }

protected:
    TypeInfo* type_;
    bool active_;
};

namespace reflect_detail {
template <class F>
constexpr bool kIsReference = IsRef<F>::value || IsAssetRef<F>::value;
template <class F>
constexpr bool kIsNumber = std::is_same_v<F, int> || std::is_same_v<F, float>;
template <class F>
constexpr bool kIsNumbers = [] {
    if constexpr (IsVector<F>::value)
        return kIsNumber<typename IsVector<F>::Element>;
    else if constexpr (IsArray<F>::value)
        return kIsNumber<typename IsArray<F>::Element>;
    else
        return kIsNumber<F>;
}();
}  // namespace reflect_detail

// The type builder right after a field declaration, to add rules for that field's value.
template <class T, class F>
class FieldBuilder : public TypeBuilder<T> {
public:
    FieldBuilder(const TypeBuilder<T>& type, size_t index) : TypeBuilder<T>(type), index_(index) {}

    // The reference must name an object, component or asset of its type.
    FieldBuilder& required() {
        static_assert(reflect_detail::kIsReference<F>, "only references can be required");
        if (FieldRules* r = rules()) r->required = true;
        return *this;
    }
    // The reference is required while the bool field `flagName` (the member `Flag`, declared on
    // this type) holds `value`.
    template <auto Flag>
    FieldBuilder& requiredWhen(std::string flagName, bool value) {
        static_assert(std::is_same_v<typename reflect_detail::MemberTraits<decltype(Flag)>::Field, bool>);
        required();
        if (FieldRules* r = rules()) {
            r->whenField = std::move(flagName);
            r->whenValue = value;
            r->whenDefault = [] {
                static const bool fresh = [] {
                    const T probe{};
                    return probe.*Flag;
                }();
                return fresh;
            };
        }
        return *this;
    }
    // A number, or every number of a list, must lie in [min, max].
    FieldBuilder& range(double min, double max) {
        static_assert(reflect_detail::kIsNumbers<F>,
                      "ranges apply to int and float fields and lists of them");
        if (FieldRules* r = rules()) {
            r->ranged = true;
            r->min = min;
            r->max = max;
        }
        return *this;
    }
    // A count of things the game creates or walks one by one.
    FieldBuilder& count() { return range(0, kMaxAuthoredCount); }

private:
    FieldRules* rules() { return this->active_ ? &this->type_->fields[index_].rules : nullptr; }
    size_t index_;
};

template <class T>
std::unique_ptr<TypeInfo> TypeRegistry::makeType(std::string name) {
    auto t = std::make_unique<TypeInfo>();
    t->name = std::move(name);
    t->cppType = &typeid(T);
    if constexpr (std::is_base_of_v<Component, T>) {
        t->kind = TypeKind::Component;
        t->cast = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            t->createComponent = []() -> std::unique_ptr<Component> { return MakeComponent<T>(); };
    } else if constexpr (std::is_base_of_v<Asset, T>) {
        t->kind = TypeKind::Asset;
        t->cast = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            t->createAsset = []() -> std::shared_ptr<Asset> { return std::make_shared<T>(); };
    } else {
        t->kind = TypeKind::Record;
    }
    return t;
}

template <class T>
TypeBuilder<T> TypeRegistry::component(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    bool isNew = false;
    TypeInfo* added = add(makeType<T>(std::move(name)), isNew);
    return TypeBuilder<T>(added, isNew);
}

template <class T>
TypeBuilder<T> TypeRegistry::asset(std::string name, AssetMenu menu) {
    static_assert(std::is_base_of_v<Asset, T>);
    auto t = makeType<T>(std::move(name));
    t->menu = std::move(menu);
    bool isNew = false;
    TypeInfo* added = add(std::move(t), isNew);
    return TypeBuilder<T>(added, isNew);
}

template <class T>
TypeBuilder<T> TypeRegistry::record(std::string name) {
    static_assert(!std::is_base_of_v<Component, T> && !std::is_base_of_v<Asset, T>);
    bool isNew = false;
    TypeInfo* added = add(makeType<T>(std::move(name)), isNew);
    return TypeBuilder<T>(added, isNew);
}

template <class T>
void TypeRegistry::declareOne() {
    if (find(typeid(T)) != nullptr) return;
    auto t = makeType<T>("");
    TypeBuilder<T> builder(t.get(), true);
    T::Declare(builder);
    bool isNew = false;
    add(std::move(t), isNew);
}

template <class E>
void TypeRegistry::enumeration(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
    auto& slot = enums_[std::type_index(typeid(E))];
    if (slot) return;
    slot = std::make_unique<EnumInfo>();
    slot->name = std::move(name);
    for (const auto& [n, v] : values) slot->values.emplace_back(n, static_cast<int>(v));
}

}  // namespace engine

// In a type's `Declare(engine::TypeBuilder<T>& type)` (the builder is always named `type`): a
// field or bindable method under its member's name, or under another name; METHOD_TAKING binds
// the overload taking `...`.
#define FIELD(member) template field<&std::remove_reference_t<decltype(type)>::Type::member>(#member)
#define FIELD_AS(member, dataName) \
    template field<&std::remove_reference_t<decltype(type)>::Type::member>(dataName)
#define METHOD(member) template method<&std::remove_reference_t<decltype(type)>::Type::member>(#member)
#define METHOD_AS(member, dataName) \
    template method<&std::remove_reference_t<decltype(type)>::Type::member>(dataName)
#define METHOD_TAKING(member, ...)                                                                     \
    template method<static_cast<void (std::remove_reference_t<decltype(type)>::Type::*)(__VA_ARGS__)>( \
        &std::remove_reference_t<decltype(type)>::Type::member)>(#member)
