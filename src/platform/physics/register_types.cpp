#include "platform/physics/register_types.h"

#include "platform/data/reflect.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_2d.h"

namespace engine {

void RegisterPhysicsTypes() {
    TypeRegistry& r = TypeRegistry::get();

    r.component<Collider>("Collider")
        .field<&Collider::isTrigger>("isTrigger")
        .field<&Collider::center>("center");
    r.component<BoxCollider>("BoxCollider").base<Collider>().field<&BoxCollider::size>("size");
    r.component<SphereCollider>("SphereCollider").base<Collider>().field<&SphereCollider::radius>("radius");
    r.component<CapsuleCollider>("CapsuleCollider")
        .base<Collider>()
        .field<&CapsuleCollider::radius>("radius")
        .field<&CapsuleCollider::height>("height")
        .field<&CapsuleCollider::direction>("direction");
    r.component<Rigidbody>("Rigidbody")
        .field<&Rigidbody::mass>("mass")
        .field<&Rigidbody::drag>("drag")
        .field<&Rigidbody::angularDrag>("angularDrag")
        .field<&Rigidbody::useGravity>("useGravity")
        .field<&Rigidbody::isKinematic>("isKinematic");

    r.component<Collider2D>("Collider2D")
        .field<&Collider2D::isTrigger>("isTrigger")
        .field<&Collider2D::offset>("offset");
    r.component<BoxCollider2D>("BoxCollider2D").base<Collider2D>().field<&BoxCollider2D::size>("size");
    r.component<CircleCollider2D>("CircleCollider2D")
        .base<Collider2D>()
        .field<&CircleCollider2D::radius>("radius");
    r.component<Rigidbody2D>("Rigidbody2D")
        .field<&Rigidbody2D::mass>("mass")
        .field<&Rigidbody2D::drag>("drag")
        .field<&Rigidbody2D::gravityScale>("gravityScale")
        .field<&Rigidbody2D::isKinematic>("isKinematic");
}

}  // namespace engine
