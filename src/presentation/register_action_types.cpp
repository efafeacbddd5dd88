#include "presentation/register_action_types.h"

#include "platform/data/reflect.h"
#include "presentation/load_scene.h"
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
}
