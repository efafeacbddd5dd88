#include "persistence/so_utility.h"

#include <cwctype>

#include "persistence/argument_exception.h"

namespace {

// Length of the UTF-8 sequence that starts with `lead`, or 0 for a byte no sequence starts with.
size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

// Decodes the first character of `text`; false when it is not well-formed UTF-8.
bool decodeFirst(const std::string& text, char32_t& codePoint, size_t& length) {
    const auto lead = static_cast<unsigned char>(text[0]);
    length = sequenceLength(lead);
    if (length == 0 || length > text.size()) return false;
    static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    codePoint = lead & kLeadMask[length];
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return false;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    return true;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string SO_Utility::FirstCharToUpper(const char* input) {
    if (input == nullptr) throw ArgumentNullException("input");
    return FirstCharToUpper(std::string(input));
}

std::string SO_Utility::FirstCharToUpper(const std::string& input) {
    if (input.empty()) throw ArgumentException("input cannot be empty", "input");
    char32_t first = 0;
    size_t length = 0;
    // A first byte that starts no character is left as it is.
    if (!decodeFirst(input, first, length)) return input;
    const auto upper = static_cast<char32_t>(std::towupper(static_cast<std::wint_t>(first)));
    std::string out;
    out.reserve(input.size() + 3);
    appendUtf8(out, upper);
    out.append(input, length, std::string::npos);
    return out;
}
