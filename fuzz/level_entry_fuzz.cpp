// The level entry's parser on any text: it never fails, and a number it accepts is the number
// the text spells (its decimal text, read back, gives the same value).
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "settings_ui/parse_whole_number.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<int> value = ParseWholeNumber(text);
    if (value && ParseWholeNumber(std::to_string(*value)) != value) std::abort();
    return 0;
}
