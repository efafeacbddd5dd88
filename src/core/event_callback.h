#pragma once
// The response list of a trigger entry: bound calls that each receive the raised payload.

#include "platform/data/payload.h"
#include "platform/data/response_list.h"

class EventCallback : public engine::ResponseList<engine::ObjectArray> {};
