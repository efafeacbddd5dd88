#include "platform/animation/register_types.h"

#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/animation/state_machine_behaviour.h"
#include "platform/data/reflect.h"

namespace engine {

void RegisterAnimationTypes() {
    TypeRegistry::get()
        .declare<Animator, AnimatorController, AnimatorState, AnimatorTransition, StateMachineBehaviour>();
}

}  // namespace engine
