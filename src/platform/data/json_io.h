#pragma once
// Internal to platform/data: reading JSON data files (comments allowed) and describing JSON
// values in messages. Game code never includes this header.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/data_errors.h"

namespace engine {

// Object members keep their file order, so problems are listed in the order they were written.
using Json = nlohmann::ordered_json;

// Parses `text`; on failure adds one error naming `label`, the line and the column.
std::optional<Json> ParseJson(std::string_view text, const std::string& label, DataErrors& errors);
// Reads and parses a file; a missing or unreadable file is one error too.
std::optional<Json> ReadJsonFile(const std::filesystem::path& file, const std::string& label,
                                 DataErrors& errors);
// A short description of a value for messages: `"five"`, `12`, `an object`, `a list of 3`.
std::string Describe(const Json& value);

}  // namespace engine
