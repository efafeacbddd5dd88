#pragma once
// Internal to platform/data: authored values read from and written to JSON through the field
// declarations of reflect.h. Scenes, templates and data assets all go through here, so every
// field kind has exactly one file form (see docs/data-format.md).
//
// Reading either checks only (no destination) or writes into a live value; both walk the same
// code, so what `laneclash validate` accepts is exactly what the loader builds. References to
// objects are not resolved here: they are handed back as PendingRefs, resolved once every object
// of the file exists (forward references work).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/json_io.h"
#include "platform/data/reflect.h"
#include "platform/data/response_list.h"

namespace engine {

class AssetDatabase;
class LoadLookups;

// Where inside a component, asset or record a value sits: "Gate.entries[2].delay".
class ValuePath {
public:
    void push(std::string_view name) { parts_.push_back({name, 0, false}); }
    void pushIndex(size_t index) { parts_.push_back({{}, index, true}); }
    void pop() { parts_.pop_back(); }
    std::string text() const;

private:
    struct Part {
        std::string_view name;
        size_t index;
        bool isIndex;
    };
    std::vector<Part> parts_;
};

// A reference as written in a file: views of the parsed file's text, which outlives the
// references read from it.
struct AuthoredRef {
    std::string_view templatePath;  // Set for references into a template; empty inside the file.
    // Inside the file: a path from a root object ("Level/Gate 1"). Into a template: a path below
    // the template's root, empty for the root itself.
    std::string_view object;
    std::string_view component;  // Named component type; empty for the field's own type.
};

// Where a reference is written, for the message if it names nothing. The file and object name
// text that outlives the load's references (the document's scopes and object paths).
struct RefSite {
    std::string_view file;
    std::string_view object;
    std::string field;
    DataError error(std::string message) const;
};

// A reference waiting for its objects to exist.
struct PendingRef {
    // Field: a reference field. CallTarget: the object a bound call acts on. CallArgument: the
    // object, transform or component a bound call passes (`argument` says which).
    enum class Slot : uint8_t { Field, CallTarget, CallArgument };
    Slot slot = Slot::Field;
    ArgKind argument = ArgKind::None;
    const ValueType* type = nullptr;  // Field: Object, Transform or Component kind.
    void* destination = nullptr;      // The Ref (Field) or BoundCall (CallTarget); null when checking.
    AuthoredRef ref;
    const TypeInfo* component = nullptr;  // The component the target must carry, if any.
    bool anyComponent = false;            // A Ref<Component> field: any component will do.
    const void* scope = nullptr;          // The file scope the path is relative to.
    RefSite site;                         // Where it is written.
};

struct DecodeContext {
    DataErrors* errors = nullptr;
    AssetDatabase* assets = nullptr;
    std::vector<PendingRef>* refs = nullptr;
    // Label of the file being read, and the object path in that file (empty in data assets); both
    // must outlive the references read (see RefSite).
    std::string_view file;
    std::string_view object;
    const void* scope = nullptr;
    bool sceneRefsAllowed = true;    // Data assets may only reference templates.
    LoadLookups* lookups = nullptr;  // What this load has looked up already; null: ask each time.
    // The values come from a document that a check found sound and that has not changed since:
    // references into it resolve as they did then, so they are not checked again and need no
    // site for messages, and a check (no destination) reads only what depends on files outside
    // the document (assets, templates), all else being as it was.
    bool documentChecked = false;
    ValuePath path;

    void error(std::string message);
    RefSite site() const;
};

// Reads `value` as a value of `type`, into `destination` unless it is null, holding it to
// `rules` (a required reference must not be null, numbers must lie in range). Problems go to
// ctx.errors; the return says whether this value had none.
bool DecodeValue(const Json& value, const ValueType& type, void* destination, DecodeContext& ctx,
                 const FieldRules* rules = nullptr);
// Whether a value of `type` can name something outside its file (an asset, a template), so that
// reading it can find a problem a check of the same text did not find before.
bool ReadsOutside(const ValueType& type);
// The rules of `field` as they apply to one holder: a conditional requirement is settled by
// reading the holder's authored flag (`authored` gives a field's written value, or null).
FieldRules RulesFor(const FieldInfo& field, const std::function<const Json*(std::string_view)>& authored);
// Reports every required field of `type` that the holder does not write (`authored` as above);
// ctx.path ends at the holder ("Trajectory"), the field name is added.
void CheckRequiredFieldsWritten(const TypeInfo& type,
                                const std::function<const Json*(std::string_view)>& authored,
                                DecodeContext& ctx);
// Reads an object of field values of `type`. `self` is the Object (components, assets) or the
// record value, or null to check only.
void DecodeFields(const Json& fields, const TypeInfo& type, void* self, DecodeContext& ctx);
// The address of a field inside `self` (an Object for component and asset types).
void* FieldAddress(const FieldInfo& field, void* self);

// Names references when writing.
class ReferenceNamer {
public:
    virtual ~ReferenceNamer() = default;
    // The file form of a reference to `target` (null, a path, or an object).
    virtual Json name(const Object* target, FieldKind kind) = 0;
};

Json EncodeValue(const ValueType& type, const void* source, ReferenceNamer& namer);
// A float as the shortest decimal that reads back as the same float (0.1, not 0.10000000149).
Json NumberJson(float value);
// Every declared field of `self`, in declaration order.
Json EncodeFields(const TypeInfo& type, const void* self, ReferenceNamer& namer);

}  // namespace engine
