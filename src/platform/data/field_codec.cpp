/*
 * Converts authored JSON into typed fields in memory and back, driven by registered type
 * descriptions. DecodeFields walks the keys of an object and hands known fields to DecodeValue,
 * which recurses through lists and records and passes references, assets and call lists to
 * helpers. They share one DecodeContext: its path grows and shrinks with the recursion so that
 * errors name the exact value, errors are collected rather than thrown, and object references are
 * queued in refs to be bound later. A null destination means check only, and a document already
 * marked as checked skips values that depend on nothing outside it. EncodeFields and EncodeValue
 * make the same walk for writing, with a ReferenceNamer turning pointers into JSON.
 */
#include "platform/data/field_codec.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>

#include "platform/core/math.h"
#include "platform/data/asset_database.h"
#include "platform/data/asset_paths.h"
#include "platform/data/load_lookups.h"

namespace engine {

// Joins the parts in the form a reader would write them: a dot goes before a name unless it comes
// first, and never before an index. The parts "waves", 2 and "count" give "waves[2].count".
std::string ValuePath::text() const {
    std::string out;
    for (const Part& p : parts_) {
        if (p.isIndex) {
            // A 64-bit index takes at most 20 characters, so to_chars cannot run out of room here
            // and its error code needs no check.
            char digits[24];
            out += '[';
            out.append(digits, std::to_chars(digits, digits + sizeof digits, p.index).ptr);
            out += ']';
        } else {
            if (!out.empty()) out += '.';
            out += p.name;
        }
    }
    return out;
}

DataError RefSite::error(std::string message) const {
    return DataError{std::string(file), std::string(object), field, std::move(message)};
}

// Renders the path to text at once, because the live path changes as soon as the decoder moves to
// another value. The result can then report a problem found after decoding has gone on.
RefSite DecodeContext::site() const {
    return RefSite{file, object, path.text()};
}

// Only records the problem under the current path; control returns to the caller, which must
// itself return false or skip the value. The path therefore has to point at the faulty value when
// this is called.
void DecodeContext::error(std::string message) {
    errors->add(DataError{std::string(file), std::string(object), path.text(), std::move(message)});
}

// Gives the address of a field inside `self`, or null when the object is not of the type that
// declares the field. DecodeFields passes that null on as a destination, so the value is then
// checked but not stored.
void* FieldAddress(const FieldInfo& field, void* self) {
    // Component and asset fields may be declared on a base type: cast the Object to the type
    // that declared the field. Records are passed as their own type.
    if (field.owner->cast != nullptr) {
        // The void pointer must have been made from an Object pointer: static_cast from void*
        // adjusts nothing, so the address of a derived type could be wrong under multiple
        // inheritance.
        void* owner = field.owner->cast(static_cast<Object*>(self));
        return owner ? field.address(owner) : nullptr;
    }
    return field.address(self);
}

namespace {

const TypeRegistry& registry() {
    return TypeRegistry::get();
}

// The registered type a value of `type` refers to or stores (components, assets, records),
// looked up by its C++ type once per value type and thread: a load asks at every such field.
// Only a type found is remembered, so one registered later is found then.
const TypeInfo* targetOf(const ValueType& type) {
    // One map per thread needs no lock. The key is the address of the ValueType, so a description
    // must stay at its address for as long as a thread may look it up.
    thread_local std::unordered_map<const ValueType*, const TypeInfo*> known;
    if (auto it = known.find(&type); it != known.end()) return it->second;
    const TypeInfo* found = registry().find(*type.targetType);
    if (found != nullptr) known.emplace(&type, found);
    return found;
}

// Reading a reference into the checked document that binds nothing (a check) has nothing to do;
// one that binds needs no site, since it cannot fail.
bool skipsDocumentRef(const AuthoredRef& ref, const void* destination, const DecodeContext& ctx) {
    return ctx.documentChecked && ref.templatePath.empty() && destination == nullptr;
}

// Rendering the path costs a string, so a site is stored only for a reference that can still fail
// when it is bound: one from an unchecked document, or one that names a template. Call it while
// ctx.path still points at the reference.
void setSite(PendingRef& pending, const DecodeContext& ctx) {
    if (!ctx.documentChecked || !pending.ref.templatePath.empty()) pending.site = ctx.site();
}

// Reads exactly `n` numbers into `out`. On failure the earlier elements may already be
// overwritten, so callers read into a local array and copy it only on success.
bool readFloats(const Json& v, size_t n, float* out) {
    if (!v.is_array() || v.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!v[i].is_number()) return false;
        const double d = v[i].get<double>();
        // Converting a double beyond the float range is undefined behaviour, so a value such as
        // 1e39 is refused before the cast.
        if (std::abs(d) > std::numeric_limits<float>::max()) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

// An integer that fits 32 bits (JSON keeps non-negative ones unsigned).
bool readInt(const Json& v, int& out) {
    // Unsigned values are tested first and as uint64_t: one above the int64_t range would turn
    // negative if read as int64_t and could pass the lower test. For example 3000000000 exceeds
    // 2147483647 and is refused here, while -2147483648 takes the other branch and is accepted.
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) return false;
    } else if (!v.is_number_integer() || v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX) {
        return false;
    }
    out = static_cast<int>(v.get<int64_t>());
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accepts an array of three or four numbers, or a '#' string with six or eight hex digits. `out`
// is written only on success, and alpha stays 1 when it is left out. Array components are not
// limited to the range 0 to 1.
bool readColor(const Json& v, Color& out) {
    float c[4] = {1, 1, 1, 1};
    if (v.is_array()) {
        if (v.size() != 3 && v.size() != 4) return false;
        if (!readFloats(v, v.size(), c)) return false;
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    if (!v.is_string()) return false;
    const std::string& s = v.get_ref<const std::string&>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // Each step of `i` takes the two digits after position i, past the '#', and fills component i
    // / 2. For "#FF8000", i = 0 gives 255 / 255 = 1, i = 2 gives 128 / 255 or about 0.502, i = 4
    // gives 0, and the loop stops at i = 6 with alpha still 1.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        const int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) return false;
        c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

std::string enumNames(const EnumInfo& e) {
    std::string out;
    for (const auto& [name, value] : e.values) out += (out.empty() ? "" : ", ") + name;
    return out;
}

// Lists what the overloads of `method` take, for error messages. It walks from the type to its
// bases, the same order in which bindMethod gathers overloads.
std::string methodKinds(const TypeInfo& type, std::string_view method) {
    std::string out;
    for (const TypeInfo* t = &type; t != nullptr; t = t->base)
        for (const MethodInfo& m : t->methods)
            if (m.name == method) out += (out.empty() ? "" : " or ") + std::string(ArgKindName(m.arg));
    return out;
}

std::string methodNames(const TypeInfo& type) {
    std::string out;
    for (const TypeInfo* t = &type; t != nullptr; t = t->base)
        for (const MethodInfo& m : t->methods) out += (out.empty() ? "" : ", ") + m.name;
    return out.empty() ? "none" : out;
}

// Decides whether a value passed by the list may reach a method's parameter in a dynamic call. Int
// and Float go both ways; other kinds must match exactly.
bool compatible(ArgKind method, ArgKind given) {
    if (method == given) return true;
    const auto numeric = [](ArgKind k) { return k == ArgKind::Int || k == ArgKind::Float; };
    return numeric(method) && numeric(given);
}

// Reads a reference as written: null, "Path", or { "object", "component", "template" }.
// Returns false after an error; `isNull` for an empty reference.
bool readAuthoredRef(const Json& v, bool componentAllowed, AuthoredRef& out, bool& isNull,
                     DecodeContext& ctx) {
    // Reset first, so that a caller can rely on the flag even when it reuses the variable.
    isNull = false;
    if (v.is_null()) {
        isNull = true;
        return true;
    }
    if (v.is_string()) {
        out.object = v.get_ref<const std::string&>();
        if (out.object.empty()) {
            ctx.error("an object path cannot be empty (use null for no reference)");
            return false;
        }
        return true;
    }
    if (!v.is_object()) {
        ctx.error("expected a reference (an object path, { \"object\": ... } or null), got " + Describe(v));
        return false;
    }
    // Errors in the keys do not end the loop, so one pass reports every bad key of the reference.
    // The checks after the loop run only if the keys were fine, which avoids a second message
    // about the same mistake.
    bool ok = true;
    bool hasObject = false;
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& key = it.key();
        // "component" counts as known only where the target is a component. Elsewhere it gets a
        // message of its own, since the key is valid in other references.
        const bool known = key == "object" || key == "template" || (key == "component" && componentAllowed);
        if (!known) {
            ctx.error(key == "component" ? "a reference to an object or transform names no component"
                                         : "unknown key \"" + key + "\" in a reference");
            ok = false;
            continue;
        }
        if (!it.value().is_string()) {
            ctx.error("\"" + key + "\" must be a string, got " + Describe(it.value()));
            ok = false;
            continue;
        }
        const std::string& s = it.value().get_ref<const std::string&>();
        if (key == "object") {
            out.object = s;
            hasObject = true;
        } else if (key == "component") {
            out.component = s;
        } else {
            out.templatePath = s;
            if (!IsSafeAssetPath(s)) {
                ctx.error("template path \"" + s + "\" must be a relative path inside the asset folder");
                ok = false;
            }
        }
    }
    // A template alone is enough, and "object" may then be missing or empty. Without a template
    // there must be an object path, and the next check also refuses an empty one.
    if (ok && !hasObject && out.templatePath.empty()) {
        ctx.error("a reference needs \"object\" or \"template\"");
        ok = false;
    }
    if (ok && out.templatePath.empty() && out.object.empty()) {
        ctx.error("an object path cannot be empty (use null for no reference)");
        ok = false;
    }
    return ok;
}

// Checks a reference to an object, transform or component and queues it for binding. Only null is
// stored right away; for the rest `dst` is kept in the queue, so the field must stay at its
// address until the references are bound.
bool decodeReference(const Json& v, const ValueType& type, void* dst, DecodeContext& ctx) {
    PendingRef pending;
    bool isNull = false;
    if (!readAuthoredRef(v, type.kind == FieldKind::Component, pending.ref, isNull, ctx)) return false;
    if (isNull) {
        if (dst) type.refSet(dst, nullptr);
        return true;
    }
    // A data asset belongs to no scene, so a bare object path would have nothing to be looked up
    // in. A reference with a template carries its own place to look.
    if (!ctx.sceneRefsAllowed && pending.ref.templatePath.empty()) {
        ctx.error("a data asset can refer to templates only, not to objects of a scene");
        return false;
    }
    // Settles which component type to look for. A type named in the data must derive from the
    // field's type and narrows the search to it; otherwise the field's own type is used. A field
    // declared as plain Component may have no registered type, and then any component will do.
    if (type.kind == FieldKind::Component) {
        const TypeInfo* fieldType = targetOf(type);
        if (!pending.ref.component.empty()) {
            const TypeInfo* named = registry().find(pending.ref.component);
            if (named == nullptr || named->kind != TypeKind::Component) {
                ctx.error("unknown component type \"" + std::string(pending.ref.component) + "\"");
                return false;
            }
            if (fieldType != nullptr && !named->isA(*fieldType)) {
                ctx.error("a " + named->name + " is not a " + fieldType->name);
                return false;
            }
            pending.component = named;
        } else if (fieldType != nullptr) {
            pending.component = fieldType;
        } else if (*type.targetType == typeid(Component)) {
            pending.anyComponent = true;
        } else {
            ctx.error("the component type of this field is not registered");
            return false;
        }
    }
    // This comes after the checks above, so a wrong component name is still reported for a
    // reference that is then skipped. An unchecked document queues its references even with a null
    // `dst`.
    if (skipsDocumentRef(pending.ref, dst, ctx)) return true;
    pending.slot = PendingRef::Slot::Field;
    pending.type = &type;
    pending.destination = dst;
    pending.scope = ctx.scope;
    setSite(pending, ctx);
    ctx.refs->push_back(std::move(pending));
    return true;
}

// Loads the asset data names by `path`, checked to be a `wanted` (any asset when null); null,
// with the problem told, when the path is unsafe, names no asset, or the asset is broken or of
// another type. `actualType` receives the asset's registered type. An asset found once is
// found again without asking the database and the file system within the same load.
std::shared_ptr<Asset> loadNamedAsset(const std::string& path, const TypeInfo* wanted, DecodeContext& ctx,
                                      const TypeInfo** actualType = nullptr) {
    std::shared_ptr<Asset> asset;
    const TypeInfo* actual = nullptr;
    // A remembered path skips the path and existence checks, because this function remembers an
    // asset only after both have passed and the load has succeeded. Lookups are optional: without
    // them, every call takes the long way.
    if (const LoadLookups::FoundAsset* found = ctx.lookups ? ctx.lookups->foundAsset(path) : nullptr) {
        asset = found->asset;
        actual = found->type;
    } else {
        if (!IsSafeAssetPath(path)) {
            ctx.error("asset path \"" + path + "\" must be a relative path inside the asset folder");
            return nullptr;
        }
        if (!ctx.assets->Exists(path, ctx.lookups)) {
            ctx.error("no asset \"" + path + "\" (" + path + std::string(kAssetFileEnding) + " not found)");
            return nullptr;
        }
        // Load adds to the same error list, so comparing the size before and after shows whether
        // it has already explained the failure.
        const size_t before = ctx.errors->size();
        asset = ctx.assets->Load(path, *ctx.errors);
        if (!asset) {
            // The asset's own file names its problems; say it here only if it did not.
            if (ctx.errors->size() == before) ctx.error("asset \"" + path + "\" has problems");
            return nullptr;
        }
        actual = registry().typeOf(*asset);
        // Only a successful load is remembered. A broken path is tried again at the next field
        // that names it, so that field gets its error too.
        if (ctx.lookups) ctx.lookups->rememberAsset(path, {asset, actual});
    }
    if (actualType) *actualType = actual;
    // This runs for remembered assets as well, because two fields can name the same path and want
    // different types. An asset of unregistered type fails whenever a certain type is wanted.
    if (wanted != nullptr && (actual == nullptr || !actual->isA(*wanted))) {
        ctx.error("asset \"" + path + "\" is a " + (actual ? actual->name : std::string("?")) + ", not a " +
                  wanted->name);
        return nullptr;
    }
    return asset;
}

// Unlike object references, an asset is loaded and stored at once, so nothing goes into the queue.
// With a null `dst` the asset is still loaded, since that is how its path and type get checked.
bool decodeAsset(const Json& v, const ValueType& type, void* dst, DecodeContext& ctx) {
    if (v.is_null()) {
        if (dst) type.assetSet(dst, nullptr);
        return true;
    }
    if (!v.is_string()) {
        ctx.error("expected an asset path or null, got " + Describe(v));
        return false;
    }
    const TypeInfo* wanted = targetOf(type);
    std::shared_ptr<Asset> asset = loadNamedAsset(v.get_ref<const std::string&>(), wanted, ctx);
    if (!asset) return false;
    // A field of the base type Asset takes any asset, registered or not. For any other field a
    // missing registration means the type could not be compared, so the value is refused.
    if (wanted == nullptr && *type.targetType != typeid(Asset)) {
        ctx.error("the asset type of this field is not registered");
        return false;
    }
    if (dst) type.assetSet(dst, asset);
    return true;
}

// Reads a fixed argument that names an object, transform, component (a reference, resolved with
// the file's other references) or asset (a path), for a method taking `kind` of `argType`.
bool bindReferenceArgument(ArgKind kind, const std::type_info* argType, const Json& argument, BoundCall* call,
                           DecodeContext& ctx) {
    ctx.path.push("argument");
    // The destructor removes "argument" from the path on each of the many returns below. A path
    // left behind would put later errors under the wrong value.
    struct Pop {
        ValuePath& path;
        ~Pop() { path.pop(); }
    } pop{ctx.path};
    const TypeInfo* wanted = argType != nullptr ? registry().find(*argType) : nullptr;
    if (kind == ArgKind::Asset) {
        if (!argument.is_string()) {
            ctx.error("expected an asset path, got " + Describe(argument));
            return false;
        }
        std::shared_ptr<Asset> asset = loadNamedAsset(argument.get_ref<const std::string&>(), wanted, ctx);
        if (!asset) return false;
        if (call) {
            call->referenceArgument = kind;
            call->assetArgument = std::move(asset);
        }
        return true;
    }
    PendingRef pending;
    bool isNull = false;
    if (!readAuthoredRef(argument, kind == ArgKind::Component, pending.ref, isNull, ctx)) return false;
    if (!ctx.sceneRefsAllowed && pending.ref.templatePath.empty()) {
        ctx.error("a data asset can refer to templates only, not to objects of a scene");
        return false;
    }
    if (kind == ArgKind::Component) {
        if (!pending.ref.component.empty()) {
            const TypeInfo* named = registry().find(pending.ref.component);
            if (named == nullptr || named->kind != TypeKind::Component) {
                ctx.error("unknown component type \"" + std::string(pending.ref.component) + "\"");
                return false;
            }
            if (wanted != nullptr && !named->isA(*wanted)) {
                ctx.error("a " + named->name + " is not a " + wanted->name);
                return false;
            }
            // The type named in the data replaces the parameter's type, so the search looks for
            // the narrower one. If neither is known, anyComponent lets any component match.
            wanted = named;
        }
        pending.component = wanted;
        pending.anyComponent = wanted == nullptr;
    }
    // The kind is recorded on the call now, while the object itself follows when the reference is
    // bound. EncodeValue uses this kind to choose how to write the argument.
    if (call) call->referenceArgument = kind;
    if (skipsDocumentRef(pending.ref, call, ctx)) return true;
    pending.slot = PendingRef::Slot::CallArgument;
    pending.argument = kind;
    pending.destination = call;
    pending.scope = ctx.scope;
    // The site has to be taken before the function returns, because `pop` then removes "argument"
    // from the path.
    setSite(pending, ctx);
    ctx.refs->push_back(std::move(pending));
    return true;
}

// Picks the overload of `method` a call binds to and converts its fixed argument.
bool bindMethod(const TypeInfo* type, std::string_view method, const Json* argument, bool dynamic,
                ArgKind listArg, MessageArg& out, BoundCall* call, DecodeContext& ctx) {
    const std::string_view owner = type ? std::string_view(type->name) : std::string_view("GameObject");
    std::vector<ArgKind> overloads;
    std::vector<const std::type_info*> argTypes;
    // A null type stands for the game object itself, whose one bindable method is SetActive with a
    // bool. For component and asset types the overloads come from the type and then its bases, and
    // argTypes keeps the same positions as `overloads`.
    if (type == nullptr) {
        if (method == "SetActive") overloads.push_back(ArgKind::Bool);
        argTypes.push_back(nullptr);
    } else {
        for (const TypeInfo* t = type; t != nullptr; t = t->base)
            for (const MethodInfo& m : t->methods)
                if (m.name == method) {
                    overloads.push_back(m.arg);
                    argTypes.push_back(m.argType);
                }
    }
    if (overloads.empty()) {
        ctx.error(std::string(owner) + " has no bindable method \"" + std::string(method) +
                  "\" (bindable: " + (type ? methodNames(*type) : std::string("SetActive")) + ")");
        return false;
    }
    // For messages only: most calls bind without one.
    const auto kinds = [&] { return type ? methodKinds(*type, method) : std::string("bool"); };
    const auto name = [&] { return std::string(owner) + "." + std::string(method); };
    // A dynamic call takes its value from the list when it is raised, so `out` is left untouched.
    // It is enough that one overload can take what the list passes: a Float method fits a list of
    // Int, a String method does not.
    if (dynamic) {
        if (argument != nullptr) {
            ctx.error("a call is either \"dynamic\" or has an \"argument\", not both");
            return false;
        }
        if (listArg == ArgKind::None) {
            ctx.error("this list passes no value, so a call cannot be \"dynamic\"");
            return false;
        }
        for (ArgKind k : overloads)
            if (compatible(k, listArg)) return true;
        ctx.error(name() + " takes " + kinds() + ", not the " + ArgKindName(listArg) + " this list passes");
        return false;
    }
    // Without an argument only an overload that takes nothing can be bound. The messages below
    // tell the two remedies apart: a payload cannot be written in data and has to come through a
    // dynamic call.
    if (argument == nullptr) {
        for (ArgKind k : overloads)
            if (k == ArgKind::None) {
                out = std::monostate{};
                return true;
            }
        if (overloads.front() == ArgKind::Payload)
            ctx.error(name() + " takes the raiser's payload: set \"dynamic\": true");
        else
            ctx.error(name() + " takes " + kinds() + ": give it an \"argument\"");
        return false;
    }
    ArgKind given = ArgKind::None;
    if (argument->is_boolean())
        given = ArgKind::Bool;
    else if (argument->is_number_integer())
        given = ArgKind::Int;
    else if (argument->is_number_float())
        given = ArgKind::Float;
    else if (argument->is_string())
        given = ArgKind::String;
    // A path or a reference names something for a method that takes an object, transform,
    // component or asset; a method taking a string keeps a string.
    const bool stringTaken =
        std::find(overloads.begin(), overloads.end(), ArgKind::String) != overloads.end();
    // References are tried before the plain kinds, and the first overload that can take one
    // decides. An asset can be named only by a string, so an object such as { "template": ... }
    // passes over Asset overloads. A string stays text as soon as one overload takes a String.
    if ((argument->is_string() && !stringTaken) || argument->is_object()) {
        for (size_t i = 0; i < overloads.size(); ++i)
            if (IsReferenceArg(overloads[i]) && (overloads[i] != ArgKind::Asset || argument->is_string()))
                return bindReferenceArgument(overloads[i], argTypes[i], *argument, call, ctx);
    }
    // Null, a list, or an object that no overload takes as a reference ends up here, since none of
    // them set `given`.
    if (given == ArgKind::None) {
        ctx.error("a fixed argument is a bool, a number, a string or a reference, got " +
                  Describe(*argument));
        return false;
    }
    for (ArgKind k : overloads) {
        // An integer literal may fill a Float parameter, so 3 works where 3.0 is meant. The
        // reverse is refused, because a fixed 2.5 would lose its fraction in an Int parameter.
        if (k == given || (k == ArgKind::Float && given == ArgKind::Int)) {
            switch (k) {
                case ArgKind::Bool:
                    out = argument->get<bool>();
                    break;
                case ArgKind::Int: {
                    int i = 0;
                    if (!readInt(*argument, i)) {
                        ctx.error("argument " + Describe(*argument) + " is out of range for an integer");
                        return false;
                    }
                    out = i;
                    break;
                }
                case ArgKind::Float:
                    out = argument->get<float>();
                    break;
                case ArgKind::String:
                    out = argument->get<std::string>();
                    break;
                default:
                    break;
            }
            return true;
        }
    }
    ctx.error(name() + " takes " + kinds() + ", got " + Describe(*argument));
    return false;
}

// Decodes one call, acting either on an asset or on a component or game object. A null `call`
// checks without storing. Unknown keys make the result false but do not stop the work, so other
// mistakes in the same call are reported too.
bool decodeCall(const Json& v, ArgKind listArg, BoundCall* call, DecodeContext& ctx) {
    if (!v.is_object()) {
        ctx.error("expected a call { \"target\", \"component\", \"method\", ... }, got " + Describe(v));
        return false;
    }
    bool ok = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& k = it.key();
        if (k != "target" && k != "asset" && k != "component" && k != "method" && k != "argument" &&
            k != "dynamic") {
            ctx.error("unknown key \"" + k + "\" in a call");
            ok = false;
        }
    }
    // Returns a pointer into the JSON, or null both when the key is missing and when its value is
    // no string. The second case clears `ok`, so callers give their "needs a ..." message only
    // while `ok` is still true and one mistake is not told twice.
    const auto stringAt = [&](const char* key) -> const std::string* {
        auto it = v.find(key);
        if (it == v.end()) return nullptr;
        if (!it->is_string()) {
            ctx.error(std::string("\"") + key + "\" must be a string, got " + Describe(*it));
            ok = false;
            return nullptr;
        }
        return &it->get_ref<const std::string&>();
    };
    const std::string* method = stringAt("method");
    if (method == nullptr) {
        if (ok) ctx.error("a call needs a \"method\"");
        return false;
    }
    bool dynamic = false;
    if (auto d = v.find("dynamic"); d != v.end()) {
        if (!d->is_boolean()) {
            ctx.error("\"dynamic\" must be true or false, got " + Describe(*d));
            return false;
        }
        dynamic = d->get<bool>();
    }
    const Json* argument = nullptr;
    if (auto a = v.find("argument"); a != v.end()) argument = &*a;

    MessageArg arg;
    // An asset is the target by itself, so the keys that find an object and its component are
    // refused beside it. The asset is loaded here because its actual type decides which methods
    // can be bound.
    if (v.contains("asset")) {
        if (v.contains("target") || v.contains("component")) {
            ctx.error("a call on an asset has no \"target\" or \"component\"");
            return false;
        }
        const std::string* path = stringAt("asset");
        if (path == nullptr) return false;
        const TypeInfo* type = nullptr;
        std::shared_ptr<Asset> asset = loadNamedAsset(*path, nullptr, ctx, &type);
        if (!asset) return false;
        if (type == nullptr) {
            ctx.error("asset \"" + *path + "\" has problems");
            return false;
        }
        if (!bindMethod(type, *method, argument, dynamic, listArg, arg, call, ctx)) return false;
        if (call) {
            call->asset = std::move(asset);
            call->method = *method;
            call->argument = std::move(arg);
            call->dynamic = dynamic;
        }
        return ok;
    }

    const std::string* component = stringAt("component");
    if (component == nullptr) {
        if (ok) ctx.error("a call needs a \"component\" (a component type, or \"GameObject\")");
        return false;
    }
    // "GameObject" leaves the type null, which bindMethod takes to mean the game object's own
    // methods. Any other name must be a registered component type.
    const TypeInfo* type = nullptr;
    if (*component != "GameObject") {
        type = registry().find(*component);
        if (type == nullptr || type->kind != TypeKind::Component) {
            ctx.error("unknown component type \"" + *component + "\"");
            return false;
        }
    }
    // The method is bound before the target is looked at, so a call without a target still has its
    // method and argument checked.
    if (!bindMethod(type, *method, argument, dynamic, listArg, arg, call, ctx)) return false;
    if (call) {
        call->component = *component;
        call->method = *method;
        call->argument = std::move(arg);
        call->dynamic = dynamic;
    }
    auto target = v.find("target");
    if (target == v.end() || target->is_null()) return ok;  // An unbound call does nothing.
    PendingRef pending;
    bool isNull = false;
    ctx.path.push("target");
    const bool read = readAuthoredRef(*target, false, pending.ref, isNull, ctx);
    if (read && !ctx.sceneRefsAllowed && pending.ref.templatePath.empty()) {
        ctx.error("a data asset can refer to templates only, not to objects of a scene");
        ctx.path.pop();
        return false;
    }
    pending.slot = PendingRef::Slot::CallTarget;
    pending.destination = call;
    pending.component = type;
    pending.scope = ctx.scope;
    // Taken before the pop below, so that a target that fails to bind later is reported under
    // "target" and not under the call as a whole.
    if (read) setSite(pending, ctx);
    ctx.path.pop();
    if (!read) return false;
    if (!skipsDocumentRef(pending.ref, call, ctx)) ctx.refs->push_back(std::move(pending));
    return ok;
}

bool decodeResponse(const Json& v, const ValueType& type, void* dst, DecodeContext& ctx) {
    if (!v.is_array()) {
        ctx.error("expected a list of calls, got " + Describe(v));
        return false;
    }
    ResponseListBase* list = dst ? type.response(dst) : nullptr;
    // The list gets its full size before any call is decoded, because queued references keep the
    // addresses of its elements. Growing it call by call could move them and leave those addresses
    // dangling. Earlier calls in the list are dropped.
    if (list) list->calls.assign(v.size(), BoundCall{});
    bool ok = true;
    for (size_t i = 0; i < v.size(); ++i) {
        ctx.path.pushIndex(i);
        // The call stands on the left of && so that it runs even after an earlier one has failed;
        // swapped, the errors of later calls would go unreported.
        ok = decodeCall(v[i], type.responseArg, list ? &list->calls[i] : nullptr, ctx) && ok;
        ctx.path.pop();
    }
    return ok;
}

}  // namespace

namespace {

std::string numberText(double d) {
    if (d == std::trunc(d) && std::abs(d) < 1e15) return std::to_string(static_cast<long long>(d));
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, d).ptr);
}

// Both ends belong to the range. With limits 0 and 1 the value 1 passes, and 1.5 is reported as
// "1.5 is outside the range 0 to 1". The value is compared as a double, before it is narrowed to
// the field's type.
bool inRange(double value, const FieldRules* rules, DecodeContext& ctx) {
    if (rules == nullptr || !rules->ranged || (value >= rules->min && value <= rules->max)) return true;
    ctx.error(numberText(value) + " is outside the range " + numberText(rules->min) + " to " +
              numberText(rules->max));
    return false;
}

// The kinds for which null is a valid way to say "nothing". DecodeValue refuses that null when the
// field is required.
bool isReferenceKind(FieldKind kind) {
    return kind == FieldKind::Object || kind == FieldKind::Transform || kind == FieldKind::Component ||
           kind == FieldKind::Asset;
}

}  // namespace

// Returns the field's rules with a conditional requirement settled. If a field is required when
// "useTarget" is true and the data says false, the copy has `required` cleared. A flag that is
// missing or no boolean counts as its default, so whenDefault must be set wherever whenField is.
FieldRules RulesFor(const FieldInfo& field, const std::function<const Json*(std::string_view)>& authored) {
    FieldRules rules = field.rules;
    if (rules.required && !rules.whenField.empty()) {
        const Json* flag = authored(rules.whenField);
        const bool value = flag != nullptr && flag->is_boolean() ? flag->get<bool>() : rules.whenDefault();
        rules.required = value == rules.whenValue;
    }
    return rules;
}

// Finds required fields that the data leaves out entirely. A required reference written as null is
// reported by DecodeValue, so the two do not report the same field.
void CheckRequiredFieldsWritten(const TypeInfo& type,
                                const std::function<const Json*(std::string_view)>& authored,
                                DecodeContext& ctx) {
    bool anyRequired = false;  // Most types require nothing: no need to list their fields.
    for (const TypeInfo* t = &type; t != nullptr && !anyRequired; t = t->base)
        for (const FieldInfo& f : t->fields) anyRequired = anyRequired || f.rules.required;
    if (!anyRequired) return;
    for (const FieldInfo* field : type.allFields()) {
        // The plain flag and the lookup come first, as RulesFor copies the rules and may have to
        // look up a second field.
        if (!field->rules.required || authored(field->name) != nullptr) continue;
        if (!RulesFor(*field, authored).required) continue;
        // The missing field has no value the walk could have stopped at, so its name is added to
        // the path just for this message.
        ctx.path.push(field->name);
        ctx.error(std::string("a required ") + FieldKindName(field->type->kind) + " is not set");
        ctx.path.pop();
    }
}

// Tells whether reading a value of this type can depend on anything beyond its own document, such
// as an asset or a template. When it cannot, a document already checked need not have the value
// checked again.
bool ReadsOutside(const ValueType& type) {
    switch (type.kind) {
        case FieldKind::Object:
        case FieldKind::Transform:
        case FieldKind::Component:  // A reference may name a template.
        case FieldKind::Asset:
        case FieldKind::Response:  // A call may act on an asset, a template or pass one.
            return true;
        case FieldKind::List:
            return ReadsOutside(*type.element);
        case FieldKind::Record: {
            // Answered once per record type and thread; a record type under its own question (one
            // that holds itself) counts as reading outside until answered.
            thread_local std::unordered_map<const ValueType*, bool> known;
            if (auto it = known.find(&type); it != known.end()) return it->second;
            const TypeInfo* record = targetOf(type);
            if (record == nullptr) return true;  // Reading it reports that; let it.
            // This provisional answer ends the recursion for a type that contains itself. Such a
            // type then finds its own true and stays true, which costs a repeated check but skips
            // nothing that matters.
            known[&type] = true;
            bool reads = false;
            for (const FieldInfo* field : record->allFields()) reads = reads || ReadsOutside(*field->type);
            // Looked up again rather than through a kept iterator, because the recursion may have
            // added entries and a rehash invalidates iterators.
            known[&type] = reads;
            return reads;
        }
        default:
            return false;
    }
}

// Checks one value against its type and stores it when `dst` is not null. It returns false once an
// error has been recorded. A `break` in the switch means the JSON has the wrong shape and leads to
// the shared message at the end; cases that return false have given their own.
bool DecodeValue(const Json& v, const ValueType& type, void* dst, DecodeContext& ctx,
                 const FieldRules* rules) {
    if (ctx.documentChecked && dst == nullptr && !ReadsOutside(type)) return true;  // As it was.
    if (rules != nullptr && rules->required && v.is_null() && isReferenceKind(type.kind)) {
        ctx.error(std::string("a required ") + FieldKindName(type.kind) + " cannot be null");
        return false;
    }
    switch (type.kind) {
        case FieldKind::Bool:
            if (!v.is_boolean()) break;
            if (dst) *static_cast<bool*>(dst) = v.get<bool>();
            return true;
        case FieldKind::Int: {
            // A number written as 3.0 is a float to the JSON library and is refused here. An
            // integer that is merely too large gets the range message below instead.
            if (!v.is_number_integer()) break;
            int i = 0;
            if (!readInt(v, i)) {
                ctx.error(Describe(v) + " is out of range for an integer");
                return false;
            }
            if (!inRange(i, rules, ctx)) return false;
            if (dst) *static_cast<int*>(dst) = i;
            return true;
        }
        case FieldKind::Float: {
            if (!v.is_number()) break;
            const double d = v.get<double>();
            // Tested on the double before the cast, for the same reason as in readFloats, but with
            // a message that tells a number too large from a value that is no number.
            if (std::abs(d) > std::numeric_limits<float>::max()) {
                ctx.error(Describe(v) + " is out of range for a number");
                return false;
            }
            if (!inRange(d, rules, ctx)) return false;
            if (dst) *static_cast<float*>(dst) = static_cast<float>(d);
            return true;
        }
        case FieldKind::String:
            if (!v.is_string()) break;
            if (dst) *static_cast<std::string*>(dst) = v.get<std::string>();
            return true;
        case FieldKind::Enum: {
            const EnumInfo* e = registry().findEnum(*type.targetType);
            if (e == nullptr) {
                ctx.error("the enum type of this field is not registered");
                return false;
            }
            if (!v.is_string()) {
                ctx.error("expected a " + e->name + " name (" + enumNames(*e) + "), got " + Describe(v));
                return false;
            }
            int value = 0;
            if (!e->valueOf(v.get_ref<const std::string&>(), value)) {
                ctx.error("unknown " + e->name + " value " + Describe(v) + " (one of " + enumNames(*e) + ")");
                return false;
            }
            if (dst) type.enumSet(dst, value);
            return true;
        }
        case FieldKind::Vec2: {
            float f[2];
            if (!readFloats(v, 2, f)) break;
            if (dst) *static_cast<glm::vec2*>(dst) = {f[0], f[1]};
            return true;
        }
        case FieldKind::Vec3: {
            float f[3];
            if (!readFloats(v, 3, f)) break;
            if (dst) *static_cast<glm::vec3*>(dst) = {f[0], f[1], f[2]};
            return true;
        }
        // Authored as three Euler angles in degrees and stored as a quaternion. Different angles
        // can describe the same rotation, so the writer may give back other numbers than were
        // read.
        case FieldKind::Quat: {
            float f[3];
            if (!readFloats(v, 3, f)) break;
            if (dst) *static_cast<glm::quat*>(dst) = math::Euler(f[0], f[1], f[2]);
            return true;
        }
        case FieldKind::Color: {
            Color c;
            if (!readColor(v, c)) break;
            if (dst) *static_cast<Color*>(dst) = c;
            return true;
        }
        case FieldKind::Object:
        case FieldKind::Transform:
        case FieldKind::Component:
            return decodeReference(v, type, dst, ctx);
        case FieldKind::Asset:
            return decodeAsset(v, type, dst, ctx);
        case FieldKind::Record: {
            const TypeInfo* record = targetOf(type);
            if (record == nullptr) {
                ctx.error("the record type of this field is not registered");
                return false;
            }
            if (!v.is_object()) {
                ctx.error("expected a " + record->name + " record (an object of fields), got " + Describe(v));
                return false;
            }
            // DecodeFields returns nothing, so a grown error list is the sign that some field of
            // the record failed.
            const size_t before = ctx.errors->size();
            DecodeFields(v, *record, dst, ctx);
            return ctx.errors->size() == before;
        }
        case FieldKind::List: {
            if (!v.is_array()) {
                ctx.error("expected a list, got " + Describe(v));
                return false;
            }
            // A fixed size of 0 means any length is allowed. With a fixed size of 3, a list of
            // four is refused before the destination is touched.
            if (type.fixedSize != 0 && v.size() != type.fixedSize) {
                ctx.error("expected a list of " + std::to_string(type.fixedSize) + ", got " + Describe(v));
                return false;
            }
            // Resized once, before any element is decoded, because references inside the elements
            // are queued with their addresses and must not move afterwards.
            if (dst) type.listResize(dst, v.size());
            bool ok = true;
            for (size_t i = 0; i < v.size(); ++i) {
                ctx.path.pushIndex(i);
                // The rules of the list field apply to each element: a range limits every number
                // in it, and `required` forbids null entries. Decoding comes before && so that one
                // bad element does not hide the errors of the next.
                ok = DecodeValue(v[i], *type.element, dst ? type.listAt(dst, i) : nullptr, ctx, rules) && ok;
                ctx.path.pop();
            }
            return ok;
        }
        case FieldKind::Response:
            return decodeResponse(v, type, dst, ctx);
    }
    // Indexed by the value of FieldKind, so the order must follow that enum. Only kinds whose case
    // can `break` need a text; a new kind that breaks needs an entry here, or the lookup would run
    // past the end or give the wrong text.
    static const char* const kExpected[] = {"true or false",
                                            "an integer",
                                            "a number",
                                            "a string",
                                            "",
                                            "[x, y]",
                                            "[x, y, z]",
                                            "Euler degrees [x, y, z]",
                                            "a colour [r, g, b, a] or \"#RRGGBBAA\""};
    ctx.error(std::string("expected ") + kExpected[static_cast<size_t>(type.kind)] + ", got " + Describe(v));
    return false;
}

// Decodes the authored keys of one object into `self`, or only checks them when `self` is null. A
// bad field does not stop the others, and success shows only in ctx.errors. Fields missing from
// the data are left as they are.
void DecodeFields(const Json& fields, const TypeInfo& type, void* self, DecodeContext& ctx) {
    if (!fields.is_object()) {
        ctx.error("expected an object of " + type.name + " fields, got " + Describe(fields));
        return;
    }
    // Conditional rules look at the authored values and not at the stored ones, so the result does
    // not depend on the order in which the keys are decoded.
    const auto authored = [&](std::string_view name) -> const Json* {
        auto it = fields.find(name);
        return it == fields.end() ? nullptr : &*it;
    };
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const FieldInfo* field = type.findField(it.key());
        if (field == nullptr) {
            ctx.path.push(it.key());
            ctx.error("unknown field of " + type.name);
            ctx.path.pop();
            continue;
        }
        // DecodeValue would skip the same value itself; doing it here also saves the path entry
        // and the copy of the rules.
        if (ctx.documentChecked && self == nullptr && !ReadsOutside(*field->type)) continue;
        ctx.path.push(field->name);
        const FieldRules rules = RulesFor(*field, authored);
        DecodeValue(it.value(), *field->type, self ? FieldAddress(*field, self) : nullptr, ctx, &rules);
        ctx.path.pop();
    }
    // What is written in a checked document has not changed, so its missing fields need no second
    // look.
    if (!ctx.documentChecked) CheckRequiredFieldsWritten(type, authored, ctx);
}

// --- Writing ---------------------------------------------------------------------------------

Json NumberJson(float f) {
    char text[32];
    const char* end = std::to_chars(text, text + sizeof text, f).ptr;
    // from_chars leaves its target unchanged on failure, so the plainly widened value remains as
    // the fallback.
    double d = f;
    std::from_chars(text, end, d);  // Locale-independent, unlike strtod.
    return d;
}

namespace {

Json number(float f) {
    return NumberJson(f);
}

// The case numbers are the positions of the alternatives in the MessageArg variant. Reordering the
// variant without changing them would make std::get throw. A position without a case is written as
// null.
Json encodeArgument(const MessageArg& arg) {
    switch (arg.index()) {
        case 1:
            return std::get<bool>(arg);
        case 2:
            return std::get<int>(arg);
        case 3:
            return number(std::get<float>(arg));
        case 4:
            return std::get<std::string>(arg);
        default:
            return nullptr;
    }
}

}  // namespace

// Writes one value in the form DecodeValue reads. `src` must point to a live value of exactly this
// type, since the casts check nothing. References go through `namer`, because a pointer alone does
// not say how a file should name its object.
Json EncodeValue(const ValueType& type, const void* src, ReferenceNamer& namer) {
    switch (type.kind) {
        case FieldKind::Bool:
            return *static_cast<const bool*>(src);
        case FieldKind::Int:
            return *static_cast<const int*>(src);
        case FieldKind::Float:
            return number(*static_cast<const float*>(src));
        case FieldKind::String:
            return *static_cast<const std::string*>(src);
        case FieldKind::Enum: {
            const int value = type.enumGet(src);
            const EnumInfo* e = registry().findEnum(*type.targetType);
            const std::string* name = e ? e->nameOf(value) : nullptr;
            return name ? Json(*name)
                        : Json(value);  // An unnamed value is written as is; reading reports it.
        }
        case FieldKind::Vec2: {
            const auto& v = *static_cast<const glm::vec2*>(src);
            return Json::array({number(v.x), number(v.y)});
        }
        case FieldKind::Vec3: {
            const auto& v = *static_cast<const glm::vec3*>(src);
            return Json::array({number(v.x), number(v.y), number(v.z)});
        }
        // Written as Euler angles to match what the reader expects; the four quaternion components
        // do not appear in the file.
        case FieldKind::Quat: {
            const glm::vec3 e = math::ToEuler(*static_cast<const glm::quat*>(src));
            return Json::array({number(e.x), number(e.y), number(e.z)});
        }
        case FieldKind::Color: {
            const Color& c = *static_cast<const Color*>(src);
            return Json::array({number(c.r), number(c.g), number(c.b), number(c.a)});
        }
        case FieldKind::Object:
        case FieldKind::Transform:
        case FieldKind::Component:
            return namer.name(type.refGet(src), type.kind);
        case FieldKind::Asset: {
            const std::shared_ptr<Asset> a = type.assetGet(src);
            // An asset without a path has no name a file could use, so it is written as null, just
            // like an empty field.
            return a && !a->assetPath().empty() ? Json(a->assetPath()) : Json(nullptr);
        }
        case FieldKind::Record: {
            const TypeInfo* record = registry().find(*type.targetType);
            return record ? EncodeFields(*record, src, namer) : Json::object();
        }
        case FieldKind::List: {
            Json out = Json::array();
            void* list = const_cast<void*>(src);  // listAt is shared with reading; nothing is written.
            for (size_t i = 0, n = type.listSize(src); i < n; ++i)
                out.push_back(EncodeValue(*type.element, type.listAt(list, i), namer));
            return out;
        }
        case FieldKind::Response: {
            Json out = Json::array();
            const ResponseListBase* list = type.response(const_cast<void*>(src));
            for (const BoundCall& call : list->calls) {
                Json c = Json::object();
                // The two forms exclude each other, as in decodeCall, which refuses "target" or
                // "component" beside "asset".
                if (call.asset) {
                    c["asset"] = call.asset->assetPath();
                } else {
                    c["target"] = namer.name(call.target.get(), FieldKind::Object);
                    c["component"] = call.component;
                }
                c["method"] = call.method;
                // The order of these tests matters: a dynamic call must not get an "argument",
                // which the reader would refuse. Next come arguments that name something, and then
                // plain values. A call that passes nothing has variant index 0 and gets no key,
                // which the reader takes as the overload without parameters.
                if (call.dynamic)
                    c["dynamic"] = true;
                else if (call.referenceArgument == ArgKind::Asset)
                    c["argument"] =
                        call.assetArgument ? Json(call.assetArgument->assetPath()) : Json(nullptr);
                else if (call.referenceArgument != ArgKind::None)
                    c["argument"] =
                        namer.name(call.objectArgument.get(),
                                   call.referenceArgument == ArgKind::Object      ? FieldKind::Object
                                   : call.referenceArgument == ArgKind::Transform ? FieldKind::Transform
                                                                                  : FieldKind::Component);
                else if (call.argument.index() != 0)
                    c["argument"] = encodeArgument(call.argument);
                out.push_back(std::move(c));
            }
            return out;
        }
    }
    return nullptr;
}

// Writes every field of the type and its bases, including those that still have their default
// value. A record field comes back here from EncodeValue, so nested records become nested objects.
Json EncodeFields(const TypeInfo& type, const void* self, ReferenceNamer& namer) {
    Json out = Json::object();
    void* mutableSelf = const_cast<void*>(self);  // FieldAddress is shared with reading; nothing is written.
    for (const FieldInfo* field : type.allFields())
        out[field->name] = EncodeValue(*field->type, FieldAddress(*field, mutableSelf), namer);
    return out;
}

}  // namespace engine
