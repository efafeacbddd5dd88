#include "presentation/object_rotator.h"

#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/reflect.h"

void ObjectRotator::Update() {
    glm::vec3 axis;
    switch (_axis) {
        case Axis::X:
            axis = engine::math::kRight;
            break;
        case Axis::Y:
            axis = engine::math::kUp;
            break;
        case Axis::Z:
            axis = engine::math::kForward;
            break;
        default:
            return;
    }
    transform().Rotate(axis * (Speed * engine::Time::deltaTime()), engine::Space::Self);
}

void ObjectRotator::Declare(engine::TypeBuilder<ObjectRotator>& type) {
    type.name("ObjectRotator").FIELD(_axis).FIELD(Speed);
}
