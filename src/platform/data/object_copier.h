#pragma once
// Copies of live objects (Instantiate): the object, its components and its children, through the
// field declarations, so a copy gets exactly the authored state of its original. References
// that point into the original (to its objects, transforms or components, response-list targets
// included) point into the copy; references to anything else are kept. Code listeners of
// response lists and undeclared state are not copied. The copy is made inside one
// BeginBuild/EndBuild: its Awake and OnEnable run inside the call, once every reference is set.
// A copy keeps its original's name. Without a parent it takes its original's world pose; under a
// parent, its original's local pose.

#include "platform/core/world.h"

namespace engine {

class ObjectCopier final : public ObjectCloner {
public:
    explicit ObjectCopier(World& world) : world_(world) {}
    GameObject* clone(const GameObject& original, Transform* parent) override;

private:
    World& world_;
};

}  // namespace engine
