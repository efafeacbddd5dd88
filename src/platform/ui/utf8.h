#pragma once
// Small UTF-8 helpers for text entry: typed text is decoded character by character, malformed
// bytes are dropped, and deleting removes a whole character.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::utf8 {

// Decodes the character at the start of `text` into `codePoint` and returns its length in bytes;
// returns 0 for a malformed or cut sequence (skip one byte then).
size_t Decode(std::string_view text, uint32_t& codePoint);
void Append(std::string& out, uint32_t codePoint);
// Number of characters of well-formed text.
size_t Length(std::string_view text);
// Removes the last character (no-op on empty text).
void PopBack(std::string& text);

}  // namespace engine::utf8
