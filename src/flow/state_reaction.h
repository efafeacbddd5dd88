#pragma once
// Base of the components that react to the state event: a script whose OnEventRaisedCallback is
// bound in data into the response of a listener or trigger entry.

#include "core/i_generic_callback.h"
#include "platform/core/component.h"

class StateReaction : public engine::Script, public IGenericCallback {};
