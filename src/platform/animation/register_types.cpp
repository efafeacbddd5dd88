#include "platform/animation/register_types.h"

#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/animation/state_machine_behaviour.h"
#include "platform/data/reflect.h"

namespace engine {

void RegisterAnimationTypes() {
    TypeRegistry& r = TypeRegistry::get();
    // The base of every state behaviour type; game code registers its own with .base<>().
    r.asset<StateMachineBehaviour>("StateMachineBehaviour");
    r.record<AnimatorState>("AnimatorState")
        .field<&AnimatorState::name>("name")
        .field<&AnimatorState::length>("length")
        .field<&AnimatorState::loop>("loop")
        .field<&AnimatorState::speed>("speed")
        .field<&AnimatorState::behaviours>("behaviours");
    r.record<AnimatorTransition>("AnimatorTransition")
        .field<&AnimatorTransition::from>("from")
        .field<&AnimatorTransition::to>("to")
        .field<&AnimatorTransition::trigger>("trigger")
        .field<&AnimatorTransition::canTransitionToSelf>("canTransitionToSelf");
    r.asset<AnimatorController>("AnimatorController",
                                AssetMenu{"Animation/Animator Controller", "AnimatorController", 0})
        .field<&AnimatorController::states>("states")
        .field<&AnimatorController::transitions>("transitions")
        .field<&AnimatorController::defaultState>("defaultState");
    r.component<Animator>("Animator")
        .field<&Animator::controller>("controller")
        .field<&Animator::speed>("speed")
        .method<&Animator::SetTrigger>("SetTrigger")
        .method<&Animator::ResetTrigger>("ResetTrigger")
        .method<&Animator::Play>("Play");
}

}  // namespace engine
