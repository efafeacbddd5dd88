#include "persistence/so_utility.h"

#include <cwctype>

#include "persistence/argument_exception.h"
#include "platform/ui/utf8.h"

std::string SO_Utility::FirstCharToUpper(const char* input) {
    if (input == nullptr) throw ArgumentNullException("input");
    return FirstCharToUpper(std::string(input));
}

std::string SO_Utility::FirstCharToUpper(const std::string& input) {
    if (input.empty()) throw ArgumentException("input cannot be empty", "input");
    uint32_t first = 0;
    const size_t length = engine::utf8::Decode(input, first);
    // A first byte that starts no well-formed character is left as it is.
    if (length == 0) return input;
    std::string out;
    engine::utf8::Append(out, static_cast<uint32_t>(std::towupper(static_cast<std::wint_t>(first))));
    out.append(input, length, std::string::npos);
    return out;
}
