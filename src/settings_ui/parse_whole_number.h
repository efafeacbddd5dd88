#pragma once
// Reads typed text as a whole decimal number: blanks around it, an optional sign, then digits
// only. Empty when the text is anything else or lies outside the 32-bit range.

#include <optional>
#include <string_view>

std::optional<int> ParseWholeNumber(std::string_view text);
