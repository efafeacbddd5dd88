#include "platform/physics/register_types.h"

#include "platform/data/reflect.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_2d.h"

namespace engine {

void RegisterPhysicsTypes() {
    TypeRegistry::get()
        .declare<BoxCollider, BoxCollider2D, CapsuleCollider, CircleCollider2D, Collider, Collider2D,
                 Rigidbody, Rigidbody2D, SphereCollider>();
}

}  // namespace engine
