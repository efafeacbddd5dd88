#include "platform/animation/state_machine_behaviour.h"

#include "platform/data/reflect.h"

namespace engine {

// The base of every state behaviour type; game code declares its own with .base<>().
void StateMachineBehaviour::Declare(TypeBuilder<StateMachineBehaviour>& type) {
    type.name("StateMachineBehaviour");
}

}  // namespace engine
