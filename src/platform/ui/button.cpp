#include "platform/ui/button.h"

#include "platform/data/reflect.h"

namespace engine {

void Button::Declare(TypeBuilder<Button>& type) {
    type.name("Button").FIELD(interactable).FIELD(onClick).METHOD_AS(setInteractable, "SetInteractable");
}

}  // namespace engine
