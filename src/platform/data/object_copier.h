#pragma once
// Copies of live objects (Instantiate): the object, its components and its children, through the
// field declarations, so a copy gets exactly the authored state of its original. References
// that point into the original (to its objects, transforms or components, response-list targets
// included) point into the copy; references to anything else are kept. Code listeners of
// response lists and undeclared state are not copied. The copy is made inside one
// BeginBuild/EndBuild: its Awake and OnEnable run inside the call, once every reference is set.
// A copy keeps its original's name. Without a parent it takes its original's world pose; under a
// parent, its original's local pose.
//
// A copy is made on a spare the world keeps for its original when there is one (world.h, copies
// kept for reuse), and the copier's own working lists keep their room between copies, so a copy
// made on a spare allocates nothing.

#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/world.h"

namespace engine {

struct FieldInfo;
struct TypeInfo;
struct ValueType;

class ObjectCopier final : public ObjectCloner {
public:
    explicit ObjectCopier(World& world) : world_(world) {}
    GameObject* clone(const GameObject& original, Transform* parent) override;
    GameObject* makeSpare(const GameObject& original) override;

    // What the copy of each original object, transform and component is (sorted by original).
    using CopyMap = std::vector<std::pair<const Object*, Object*>>;
    struct CopiedComponent {
        const TypeInfo* type;
        const Component* original;
        Component* copy;
    };

private:
    GameObject* copyTree(const GameObject& original, Transform* parent, GameObject* spare);
    // A spare of `original` and its children, hung last under `parent` (a spare) if given.
    GameObject* makeSpareTree(const GameObject& original, GameObject* parent);
    void copyAllFields();
    void copyFields(const TypeInfo& type, const void* src, void* dst);
    void copyValue(const ValueType& type, const void* src, void* dst);
    Object* mapped(Object* original) const;
    const std::vector<const FieldInfo*>& fieldsOf(const TypeInfo& type);

    World& world_;
    // Working lists of one copy, kept between copies (a copy made in a copy's Awake starts
    // after the outer copy has done with them).
    CopyMap map_;
    std::vector<CopiedComponent> components_;
    // Every field of a type, its bases' included (declarations never change once made).
    std::unordered_map<const TypeInfo*, std::vector<const FieldInfo*>> fields_;
};

}  // namespace engine
