#include "platform/input/input.h"

#include "platform/input/input_system.h"

namespace engine {

bool Input::GetMouseButtonDown(int button) {
    const InputSystem* s = InputSystem::active();
    return button == 0 && s != nullptr && s->primaryDown();
}

bool Input::GetMouseButton(int button) {
    const InputSystem* s = InputSystem::active();
    return button == 0 && s != nullptr && s->primaryHeld();
}

bool Input::GetMouseButtonUp(int button) {
    const InputSystem* s = InputSystem::active();
    return button == 0 && s != nullptr && s->primaryUp();
}

glm::vec2 Input::mousePosition() {
    const InputSystem* s = InputSystem::active();
    return s != nullptr ? s->primaryPosition() : glm::vec2(0.f);
}

int Input::touchCount() {
    const InputSystem* s = InputSystem::active();
    return s != nullptr ? s->touchCount() : 0;
}

Touch Input::GetTouch(int index) {
    const InputSystem* s = InputSystem::active();
    return s != nullptr ? s->touch(index) : Touch{};
}

int Screen::width() {
    const InputSystem* s = InputSystem::active();
    return s != nullptr ? s->screenWidth() : 0;
}

int Screen::height() {
    const InputSystem* s = InputSystem::active();
    return s != nullptr ? s->screenHeight() : 0;
}

}  // namespace engine
