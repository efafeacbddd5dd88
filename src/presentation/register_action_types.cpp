#include "presentation/register_action_types.h"

#include "platform/data/reflect.h"
#include "presentation/animator_listener.h"
#include "presentation/collider_actions.h"
#include "presentation/custom_actions.h"
#include "presentation/debugger_obj.h"
#include "presentation/life_cycle_actions.h"
#include "presentation/load_scene.h"
#include "presentation/messages_behavior.h"
#include "presentation/scene_actions.h"
#include "presentation/scene_change.h"
#include "presentation/timed_activator.h"

void RegisterActionTypes() {
    auto& r = engine::TypeRegistry::get();

    using TA = TimedActivator;
    r.enumeration<TA::Action>("TimedActivator.Action", {{"Activate", TA::Action::Activate},
                                                        {"Deactivate", TA::Action::Deactivate},
                                                        {"Destroy", TA::Action::Destroy},
                                                        {"ReloadLevel", TA::Action::ReloadLevel},
                                                        {"Call", TA::Action::Call}});
    r.record<TA::Entry>("TimedActivator.Entry")
        .field<&TA::Entry::target>("target")
        .field<&TA::Entry::functionName>("functionName")
        .field<&TA::Entry::action>("action")
        .field<&TA::Entry::delay>("delay");
    r.record<TA::Entries>("TimedActivator.Entries").field<&TA::Entries::entries>("entries");
    r.component<TA>("TimedActivator").field<&TA::entries>("entries");

    r.component<SceneChange>("SceneChange")
        .field<&SceneChange::SceneBuildIndex>("SceneBuildIndex")
        .field<&SceneChange::mode>("mode")
        .method<&SceneChange::LoadScene>("LoadScene")
        .method<&SceneChange::UnloadScene>("UnloadScene");
    r.component<LoadScene>("LoadScene")
        .field<&LoadScene::sceneName>("sceneName")
        .method<&LoadScene::LoadGivenScene>("LoadGivenScene");

    r.component<CustomActions>("CustomActions")
        .field<&CustomActions::DelayTime>("DelayTime")
        .field<&CustomActions::OnCustomEvent>("OnCustomEvent")
        .method<&CustomActions::InvokeCustomEvent>("InvokeCustomEvent");
    r.component<LifeCycleActions>("LifeCycleActions")
        .field<&LifeCycleActions::OnStartEvent>("OnStartEvent")
        .field<&LifeCycleActions::OnCreateEvent>("OnCreateEvent")
        .field<&LifeCycleActions::OnEnabledEvent>("OnEnabledEvent")
        .field<&LifeCycleActions::OnDisabledEvent>("OnDisabledEvent")
        .field<&LifeCycleActions::ShowLifeCycleEvents>("ShowLifeCycleEvents");
    r.component<SceneActions>("SceneActions")
        .field<&SceneActions::OnLevelLoaded>("OnLevelLoaded")
        .field<&SceneActions::OnLevelUnloaded>("OnLevelUnloaded");
    r.component<DebuggerObj>("DebuggerObj").method<&DebuggerObj::Print>("Print");
    r.component<ColliderActions>("ColliderActions")
        .field<&ColliderActions::ObservedTag>("ObservedTag")
        .field<&ColliderActions::OnContactEnterEvent>("OnContactEnterEvent")
        .field<&ColliderActions::OnContactExitEvent>("OnContactExitEvent")
        .field<&ColliderActions::OnContactStayEvent>("OnContactStayEvent")
        .field<&ColliderActions::ShowCallBackEvents>("ShowCallBackEvents")
        .field<&ColliderActions::TagIndex>("TagIndex")
        .method<&ColliderActions::DestroyPlayer>("DestroyPlayer")
        .method<&ColliderActions::Destroy2DPlayer>("Destroy2DPlayer");

    r.enumeration<TypeMessage>("TypeMessage", {{"Bool", TypeMessage::Bool},
                                               {"Int", TypeMessage::Int},
                                               {"Float", TypeMessage::Float},
                                               {"String", TypeMessage::String},
                                               {"Void", TypeMessage::Void}});
    r.record<MesssageItem>("MesssageItem")
        .field<&MesssageItem::message>("message")
        .field<&MesssageItem::typeM>("typeM")
        .field<&MesssageItem::boolValue>("boolValue")
        .field<&MesssageItem::intValue>("intValue")
        .field<&MesssageItem::floatValue>("floatValue")
        .field<&MesssageItem::stringValue>("stringValue")
        .field<&MesssageItem::time>("time")
        .field<&MesssageItem::sent>("sent")
        .field<&MesssageItem::Active>("Active");
    r.asset<MessagesBehavior>("MessagesBehavior")
        .base<engine::StateMachineBehaviour>()
        .field<&MessagesBehavior::UseSendMessage>("UseSendMessage")
        .field<&MessagesBehavior::onEnterMessage>("onEnterMessage")
        .field<&MessagesBehavior::onExitMessage>("onExitMessage")
        .field<&MessagesBehavior::onTimeMessage>("onTimeMessage");
}
