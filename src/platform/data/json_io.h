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

// Parses `text`; on failure adds one error naming `label`, the line and the column. Every error
// the JSON library raises counts, a number too large for a double (1e309) included.
std::optional<Json> ParseJson(std::string_view text, const std::string& label, DataErrors& errors);
// Reads and parses a file; a missing or unreadable file is one error too.
std::optional<Json> ReadJsonFile(const std::filesystem::path& file, const std::string& label,
                                 DataErrors& errors);
// The library's message without its "[json.exception.type_error.302] " prefix.
std::string JsonErrorText(const nlohmann::json::exception& e);
// Runs `read` over parsed data of the file `label`. An error the JSON library raises meanwhile (a
// value read as the wrong type, a number out of range) becomes one problem naming the file
// instead of ending the program; the return says whether `read` ran to its end.
template <class Read>
bool ReadGuarded(const std::string& label, DataErrors& errors, Read&& read) {
    try {
        read();
        return true;
    } catch (const nlohmann::json::exception& e) {
        errors.add(label, "", "", JsonErrorText(e));
        return false;
    }
}
// A short description of a value for messages: `"five"`, `12`, `an object`, `a list of 3`.
std::string Describe(const Json& value);

}  // namespace engine
