#include "platform/physics/rigidbody.h"

#include "platform/data/reflect.h"

namespace engine {

void Rigidbody::Declare(TypeBuilder<Rigidbody>& type) {
    type.name("Rigidbody").FIELD(mass).FIELD(drag).FIELD(angularDrag).FIELD(useGravity).FIELD(isKinematic);
}

}  // namespace engine
