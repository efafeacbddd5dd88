#include "core/register_types.h"

#include <string>

#include "core/bool_variable.h"
#include "core/event_data.h"
#include "core/float_variable.h"
#include "core/game_event.h"
#include "core/game_event_listener.h"
#include "core/game_event_trigger.h"
#include "core/game_state.h"
#include "core/game_state_variable.h"
#include "core/generic_reference.h"
#include "core/int_variable.h"
#include "core/quaternion_variable.h"
#include "core/scene_object_variable.h"
#include "core/transform_variable.h"
#include "core/update_game_state_variable.h"
#include "core/vector2_variable.h"
#include "core/vector3_variable.h"
#include "platform/data/reflect.h"

namespace {

// One shared-variable type: its generic base, the reference record over it, and the concrete
// asset with its menu entry. `held` names T the way data names it ("int", "Vector3").
template <class Variable>
void registerVariable(engine::TypeRegistry& r, const std::string& name, const std::string& held,
                      engine::AssetMenu menu) {
    using Base = typename Variable::GenericVariable;
    using T = decltype(Base::_defaultValue);
    r.asset<Base>("GenericVariable<" + held + ">")
        .template field<&Base::DeveloperDescription>("DeveloperDescription")
        .template field<&Base::_defaultValue>("_defaultValue")
        .template field<&Base::_originalValue>("_originalValue");
    r.record<GenericReference<T>>("GenericReference<" + held + ">")
        .template field<&GenericReference<T>::UseConstant>("UseConstant")
        .template field<&GenericReference<T>::ConstantValue>("ConstantValue")
        .template field<&GenericReference<T>::Variable>("Variable");
    r.asset<Variable>(name, std::move(menu)).template base<Base>();
}

engine::AssetMenu variableMenu(const std::string& type, const std::string& fileName) {
    return {"SO-Architecture/Variable/" + type, fileName, 0};
}

}  // namespace

void RegisterCoreTypes() {
    auto& r = engine::TypeRegistry::get();

    r.enumeration<GameState>("GameState", {{"MainMenu", GameState::MainMenu},
                                           {"Gameplay", GameState::Gameplay},
                                           {"LevelComplete", GameState::LevelComplete},
                                           {"LevelFail", GameState::LevelFail},
                                           {"Pause", GameState::Pause}});

    // The receiver lists are filled at run time and never authored.
    r.asset<GameEvent>("GameEvent", {"SO-Architecture/GameEvent", "Event-TYPE", 1})
        .method<&GameEvent::Raise>("Raise");
    r.record<EventData>("EventData")
        .field<&EventData::name>("name")
        .field<&EventData::gameEvent>("gameEvent")
        .field<&EventData::response>("response");
    r.component<GameEventListener>("GameEventListener")
        .field<&GameEventListener::Event>("Event")
        .field<&GameEventListener::Response>("Response")
        .method<&GameEventListener::OnEventRaised>("OnEventRaised");
    r.component<GameEventTrigger>("GameEventTrigger").field<&GameEventTrigger::events>("events");

    registerVariable<BoolVariable>(r, "BoolVariable", "bool", variableMenu("BoolVariable", "Variable-Bool"));
    registerVariable<FloatVariable>(r, "FloatVariable", "float",
                                    variableMenu("FloatVariable", "Variable-Float"));
    registerVariable<SceneObjectVariable>(r, "SceneObjectVariable", "GameObject",
                                          variableMenu("SceneObjectVariable", "Variable-GameObject"));
    registerVariable<GameStateVariable>(r, "GameStateVariable", "GameState",
                                        variableMenu("GameStateVariable", "Variable-GameState"));
    registerVariable<IntVariable>(r, "IntVariable", "int", variableMenu("IntVariable", "Variable-Int"));
    registerVariable<QuaternionVariable>(r, "QuaternionVariable", "Quaternion",
                                         variableMenu("QuaternionVariable", "Variable-Quaternion"));
    registerVariable<TransformVariable>(r, "TransformVariable", "Transform",
                                        variableMenu("TransformVariable", "Variable-Transform"));
    registerVariable<Vector2Variable>(r, "Vector2Variable", "Vector2",
                                      variableMenu("Vector2Variable", "Variable-Vector2"));
    registerVariable<Vector3Variable>(r, "Vector3Variable", "Vector3",
                                      variableMenu("Vector3Variable", "Variable-Vector3"));

    r.component<UpdateGameStateVariable>("UpdateGameStateVariable")
        .field<&UpdateGameStateVariable::_gameState>("_gameState")
        .method<&UpdateGameStateVariable::OnEventRaisedCallback>("OnEventRaisedCallback");
}
