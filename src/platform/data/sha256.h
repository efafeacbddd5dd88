#pragma once
// SHA-256 digest of a text, as 64 lower-case hexadecimal digits.

#include <string>
#include <string_view>

namespace engine {

std::string Sha256Hex(std::string_view text);

}  // namespace engine
