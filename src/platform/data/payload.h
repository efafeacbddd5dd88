#pragma once
// The payload of an event raise: an array of boxed values (enums, numbers, object references)
// passed by reference from the raiser to every receiver. Receivers only read it.

#include <any>
#include <vector>

namespace engine {

using ObjectArray = std::vector<std::any>;

}  // namespace engine
