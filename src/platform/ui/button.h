#pragma once
// A button: a press that starts and ends over it (with the pointer still inside its rectangle)
// clicks it and invokes `onClick`. A button that is not interactable still takes presses, so a
// press on it never reaches game code, but does not click. It tints the Image on its own object
// while pressed or not interactable.

#include "platform/core/component.h"
#include "platform/data/declare.h"
#include "platform/data/response_list.h"

namespace engine {

class Button final : public Component {
public:
    static void Declare(TypeBuilder<Button>& type);

    bool interactable = true;
    ResponseList<> onClick;

    void setInteractable(bool value) { interactable = value; }
    // True while a press that began on it is held over it (for the look).
    bool isPressed() const { return pressed_; }

    void OnDisable() override { pressed_ = false; }

private:
    friend class UiSystem;
    bool pressed_ = false;
};

}  // namespace engine
