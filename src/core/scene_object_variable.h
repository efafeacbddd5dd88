/*
 * Gives the shared variable asset a concrete type holding a game object reference.
 */
#pragma once

#include "core/generic_variable.h"
#include "platform/core/game_object.h"

class SceneObjectVariable final : public GenericVariable<engine::Ref<engine::GameObject>> {
public:
    static void Declare(engine::TypeBuilder<SceneObjectVariable>& type);
};
