/*
 * Looks up the chosen axes on enabling, then on each update maps the first touch's movement onto
 * them, scales it and hands the result to OnDrag. moveOffset outlives the frame, and only a moved
 * or ended touch rewrites it.
 */
#include "presentation/drag.h"

#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/data/reflect.h"

namespace {

float& Component(glm::vec3& v, int index) {
    // Turns a bad index into an exception, which Update catches and logs, before the vector is
    // indexed.
    if (index < 0 || index > 2) throw std::out_of_range("Invalid Vector3 index!");
    return v[index];
}

std::map<Drag::Axis, std::vector<int>> AxisTable() {
    using A = Drag::Axis;
    // The order of the indices matters: XY sends horizontal movement to x and vertical to y, and
    // YX swaps them.
    return {{A::X, {0}},     {A::Y, {1}},     {A::Z, {2}},     {A::XY, {0, 1}}, {A::XZ, {0, 2}},
            {A::YZ, {1, 2}}, {A::YX, {1, 0}}, {A::ZX, {2, 0}}, {A::ZY, {2, 1}}};
}

}  // namespace

glm::vec3 RemapToAxes(const std::vector<int>& indices, glm::vec3 input) {
    glm::vec3 output(0.f);
    // With indices {2, 0}, input (4, 7, 0) becomes (7, 0, 4); output axes not listed stay 0.
    for (size_t i = 0; i < indices.size(); ++i)
        Component(output, indices[i]) = Component(input, static_cast<int>(i));
    return output;
}

Drag::Drag() : axisDictionary(AxisTable()) {}

void Drag::OnEnable() {
    const auto entry = axisDictionary.find(_useAxis);
    // An axis missing from the table leaves no indices, which later gives a zero offset, not an
    // error. Changing _useAxis has no effect until the next enabling.
    indices = entry != axisDictionary.end() ? entry->second : std::vector<int>{};
}

glm::vec3 Drag::touchRemap(glm::vec3 deltaPosition) const {
    return RemapToAxes(indices, deltaPosition);
}

void Drag::Update() {
    if (engine::Input::touchCount() > 0) {
        touch = engine::Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Moved) {
            try {
                touchDelta = touchRemap({touch.deltaPosition.x, touch.deltaPosition.y, 0.f});
            } catch (const std::out_of_range& error) {
                // As a failing script step: the error is logged and the rest of this frame's
                // step is skipped.
                engine::Log::Error(error.what());
                return;
            }
            moveOffset = touchDelta * (sensitivity * engine::Time::deltaTime());
        } else if (touch.phase == engine::TouchPhase::Ended) {
            moveOffset = glm::vec3(0.f);
        }
    }
    // Stands outside the touch test, so listeners are also called on frames without a touch.
    if (!OnDrag.empty()) OnDrag.Invoke(moveOffset);
}

void Drag::Declare(engine::TypeBuilder<Drag>& type) {
    type.name("Drag").FIELD(_useAxis).FIELD(sensitivity);
}
