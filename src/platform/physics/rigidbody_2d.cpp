#include "platform/physics/rigidbody_2d.h"

#include "platform/data/reflect.h"

namespace engine {

void Rigidbody2D::Declare(TypeBuilder<Rigidbody2D>& type) {
    type.name("Rigidbody2D").FIELD(mass).FIELD(drag).FIELD(gravityScale).FIELD(isKinematic);
}

}  // namespace engine
