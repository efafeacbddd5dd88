#pragma once
// The argument of a by-name call (messages, delayed calls, response lists): nothing, or one bool,
// integer, float or string.

#include <string>
#include <variant>

namespace engine {

using MessageArg = std::variant<std::monostate, bool, int, float, std::string>;

}  // namespace engine
