/*
 * Names the core types to the type registry in a single call: the event channel types, the
 * component that stores the game state, and the shared variables.
 */
#include "core/register_types.h"

#include "core/bool_variable.h"
#include "core/event_data.h"
#include "core/float_variable.h"
#include "core/game_event.h"
#include "core/game_event_listener.h"
#include "core/game_event_trigger.h"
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

// Each shared variable comes with the generic base that holds its fields and the reference
// record over the type it holds (core/variables.cpp).
void RegisterCoreTypes() {
    // Variables come in threes: for int, IntVariable is the asset, GenericVariable<int> the base
    // it names in its declaration, and GenericReference<int> the field type that components use. A
    // new variable needs all three here, and also a kHeld name and a DECLARE_VARIABLE line in
    // core/variables.cpp, because the Declare bodies of the two templates are instantiated only
    // there.
    engine::TypeRegistry::get()
        .declare<
            EventData, GameEvent, GameEventListener, GameEventTrigger, UpdateGameStateVariable, BoolVariable,
            GenericVariable<bool>, GenericReference<bool>, FloatVariable, GenericVariable<float>,
            GenericReference<float>, GameStateVariable, GenericVariable<GameState>,
            GenericReference<GameState>, IntVariable, GenericVariable<int>, GenericReference<int>,
            QuaternionVariable, GenericVariable<glm::quat>, GenericReference<glm::quat>, SceneObjectVariable,
            GenericVariable<engine::Ref<engine::GameObject>>,
            GenericReference<engine::Ref<engine::GameObject>>, TransformVariable,
            GenericVariable<engine::Ref<engine::Transform>>, GenericReference<engine::Ref<engine::Transform>>,
            Vector2Variable, GenericVariable<glm::vec2>, GenericReference<glm::vec2>, Vector3Variable,
            GenericVariable<glm::vec3>, GenericReference<glm::vec3>>();
}
