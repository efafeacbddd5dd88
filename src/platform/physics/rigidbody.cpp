#include "platform/physics/rigidbody.h"

#include "platform/data/reflect.h"

namespace engine {

void Rigidbody::Declare(TypeBuilder<Rigidbody>& type) {
    type.name("Rigidbody").FIELD(mass).FIELD(drag).FIELD(angularDrag).FIELD(useGravity).FIELD(isKinematic);
}

bool Rigidbody::ResetForReuse() {
    if (physics_.world != nullptr) return false;  // still simulated: not disabled
    velocity_ = glm::vec3(0.f);
    return true;
}

}  // namespace engine
