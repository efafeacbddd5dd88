// The shared-variable types: for each held type its generic base (the fields), the reference
// record over it and the concrete asset with its menu entry. Data names the held type as it
// is written here ("int", "Vector3").
#include <string>

#include "core/bool_variable.h"
#include "core/float_variable.h"
#include "core/game_state_variable.h"
#include "core/generic_reference.h"
#include "core/int_variable.h"
#include "core/quaternion_variable.h"
#include "core/scene_object_variable.h"
#include "core/transform_variable.h"
#include "core/vector2_variable.h"
#include "core/vector3_variable.h"
#include "platform/data/reflect.h"

namespace {

// The name of a held type as used in data. The null default only lets the template compile: a held
// type needs its own specialization before it gets a DECLARE_VARIABLE line, since appending a null
// pointer to a std::string is undefined.
template <class T>
const char* const kHeld = nullptr;
template <>
const char* const kHeld<bool> = "bool";
template <>
const char* const kHeld<float> = "float";
// Reference types go by the bare object name, so this base is called
// "GenericVariable<GameObject>", without the Ref wrapper.
template <>
const char* const kHeld<engine::Ref<engine::GameObject>> = "GameObject";
template <>
const char* const kHeld<GameState> = "GameState";
template <>
const char* const kHeld<int> = "int";
template <>
const char* const kHeld<glm::quat> = "Quaternion";
template <>
const char* const kHeld<engine::Ref<engine::Transform>> = "Transform";
template <>
const char* const kHeld<glm::vec2> = "Vector2";
template <>
const char* const kHeld<glm::vec3> = "Vector3";

// For "IntVariable" and "Variable-Int" the menu path is "SO-Architecture/Variable/IntVariable" and
// the file name stays "Variable-Int".
engine::AssetMenu VariableMenu(const std::string& type, const std::string& fileName) {
    return {"SO-Architecture/Variable/" + type, fileName, 0};
}

}  // namespace

// isDefault is left out on purpose of the declared fields. A stored _originalValue does not
// outlive enabling either: with _defaultValue 3 and _originalValue 7, OnEnable sets isDefault and
// the first read overwrites the 7 with 3.
template <class T>
void GenericVariable<T>::Declare(engine::TypeBuilder<GenericVariable>& type) {
    // The literal is wrapped in std::string because two character pointers cannot be added.
    type.name(std::string("GenericVariable<") + kHeld<T> + ">")
        .FIELD(DeveloperDescription)
        .FIELD(_defaultValue)
        .FIELD(_originalValue);
}

// Both sources are declared whatever UseConstant says, so flipping the flag does not discard the
// other one's data.
template <class T>
void GenericReference<T>::Declare(engine::TypeBuilder<GenericReference>& type) {
    type.name(std::string("GenericReference<") + kHeld<T> + ">")
        .FIELD(UseConstant)
        .FIELD(ConstantValue)
        .FIELD(Variable);
}

// The concrete variable and the generic declarations of the type it holds.
#define DECLARE_VARIABLE(Variable, Held, FileName)                                                  \
    template void GenericVariable<Held>::Declare(engine::TypeBuilder<GenericVariable<Held>>&);      \
    template void GenericReference<Held>::Declare(engine::TypeBuilder<GenericReference<Held>>&);    \
    void Variable::Declare(engine::TypeBuilder<Variable>& type) {                                   \
        type.name(#Variable).menu(VariableMenu(#Variable, FileName)).base<GenericVariable<Held>>(); \
    }

// Each line must stand below both Declare templates, whose bodies it instantiates for the held
// type. The class name is turned into text for the type name and menu path, so renaming a class
// changes both; the file name is given separately, as SceneObjectVariable with
// "Variable-GameObject" shows. The concrete types add no fields, only the link to their base.
DECLARE_VARIABLE(BoolVariable, bool, "Variable-Bool")
DECLARE_VARIABLE(FloatVariable, float, "Variable-Float")
DECLARE_VARIABLE(SceneObjectVariable, engine::Ref<engine::GameObject>, "Variable-GameObject")
DECLARE_VARIABLE(GameStateVariable, GameState, "Variable-GameState")
DECLARE_VARIABLE(IntVariable, int, "Variable-Int")
DECLARE_VARIABLE(QuaternionVariable, glm::quat, "Variable-Quaternion")
DECLARE_VARIABLE(TransformVariable, engine::Ref<engine::Transform>, "Variable-Transform")
DECLARE_VARIABLE(Vector2Variable, glm::vec2, "Variable-Vector2")
DECLARE_VARIABLE(Vector3Variable, glm::vec3, "Variable-Vector3")
