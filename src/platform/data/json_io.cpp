#include "platform/data/json_io.h"

#include "platform/data/files.h"

namespace engine {

std::optional<Json> ParseJson(std::string_view text, const std::string& label, DataErrors& errors) {
    try {
        return Json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::exception& e) {
        // Syntax errors, and numbers beyond a double ("number overflow parsing '1e309'").
        errors.add(label, "", "", "malformed JSON: " + JsonErrorText(e));
        return std::nullopt;
    }
}

std::string JsonErrorText(const nlohmann::json::exception& e) {
    // The library's text reads "[json.exception.parse_error.101] parse error at line 3, ...".
    std::string what = e.what();
    if (const size_t close = what.find("] ");
        what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
        what = what.substr(close + 2);
    return what;
}

std::optional<Json> ReadJsonFile(const std::filesystem::path& file, const std::string& label,
                                 DataErrors& errors) {
    const std::optional<std::string> text = files::ReadFile(file);
    if (!text) {
        errors.add(label, "", "", "cannot read the file");
        return std::nullopt;
    }
    return ParseJson(*text, label, errors);
}

std::string Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "a list of " + std::to_string(value.size());
        case Json::value_t::string: {
            std::string s = value.dump();
            return s.size() > 40 ? s.substr(0, 37) + "...\"" : s;
        }
        default:
            return value.dump();
    }
}

}  // namespace engine
