#include "persistence/json_helper.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace {

using Json = nlohmann::ordered_json;

// The float's shortest decimal form, held as the double nearest to it, so that the serialiser
// writes that short form ("0.48", not "0.47999998927116394"). Reading goes through a double, and
// for a very few floats (7.038531e-26 is one) the short form's double rounds to a neighbouring
// float: those are written as their exact value instead.
Json floatJson(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = value;
    std::from_chars(text, written.ptr, shortest);
    if (static_cast<float>(shortest) != value) shortest = value;
    return shortest;
}

// A number that rounds to a finite float (the short form of FLT_MAX lies a little above it);
// anything beyond is not a stored float.
std::optional<float> floatOf(const Json& j) {
    if (!j.is_number()) return std::nullopt;
    const double d = j.get<double>();
    const double roundsToInfinity = double{std::numeric_limits<float>::max()} + std::ldexp(1.0, 103);
    if (!(std::abs(d) < roundsToInfinity)) return std::nullopt;
    return static_cast<float>(d);
}

Json toJson(bool v) {
    return v;
}
Json toJson(int v) {
    return v;
}
Json toJson(float v) {
    return floatJson(v);
}
Json toJson(const std::string& v) {
    return v;
}
Json toJson(const glm::vec2& v) {
    return Json{{"x", floatJson(v.x)}, {"y", floatJson(v.y)}};
}
Json toJson(const glm::vec3& v) {
    return Json{{"x", floatJson(v.x)}, {"y", floatJson(v.y)}, {"z", floatJson(v.z)}};
}
Json toJson(const glm::quat& v) {
    return Json{{"x", floatJson(v.x)}, {"y", floatJson(v.y)}, {"z", floatJson(v.z)}, {"w", floatJson(v.w)}};
}

// Reads one element; false when `j` does not hold a value of that type.
bool fromJson(const Json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}
bool fromJson(const Json& j, int& out) {
    if (!j.is_number_integer()) return false;
    if (j.is_number_unsigned() && j.get<unsigned long long>() > static_cast<unsigned long long>(INT_MAX))
        return false;
    const auto wide = j.get<long long>();
    if (wide < INT_MIN || wide > INT_MAX) return false;
    out = static_cast<int>(wide);
    return true;
}
bool fromJson(const Json& j, float& out) {
    const auto f = floatOf(j);
    if (f) out = *f;
    return f.has_value();
}
bool fromJson(const Json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}
// Reads the named float fields of an object, in order.
template <size_t N>
bool fieldsOf(const Json& j, const char* const (&names)[N], float (&out)[N]) {
    if (!j.is_object()) return false;
    for (size_t i = 0; i < N; ++i) {
        const auto it = j.find(names[i]);
        if (it == j.end()) return false;
        const auto f = floatOf(*it);
        if (!f) return false;
        out[i] = *f;
    }
    return true;
}
bool fromJson(const Json& j, glm::vec2& out) {
    static const char* const names[] = {"x", "y"};
    float xy[2];
    if (!fieldsOf(j, names, xy)) return false;
    out = glm::vec2(xy[0], xy[1]);
    return true;
}
bool fromJson(const Json& j, glm::vec3& out) {
    static const char* const names[] = {"x", "y", "z"};
    float xyz[3];
    if (!fieldsOf(j, names, xyz)) return false;
    out = glm::vec3(xyz[0], xyz[1], xyz[2]);
    return true;
}
bool fromJson(const Json& j, glm::quat& out) {
    static const char* const names[] = {"x", "y", "z", "w"};
    float xyzw[4];
    if (!fieldsOf(j, names, xyzw)) return false;
    out = glm::quat(xyzw[3], xyzw[0], xyzw[1], xyzw[2]);  // (w, x, y, z)
    return true;
}

}  // namespace

template <class T>
std::string JsonHelper::ToJson(const std::vector<T>& array, bool prettyPrint) {
    Json values = Json::array();
    for (const T& v : array) values.push_back(toJson(v));
    const Json wrapper{{"Value", std::move(values)}};
    // Text that is not valid UTF-8 is written with replacement characters rather than failing.
    return wrapper.dump(prettyPrint ? 4 : -1, ' ', false, Json::error_handler_t::replace);
}

template <class T>
std::vector<T> JsonHelper::FromJson(const std::string& json) {
    const Json wrapper = Json::parse(json, nullptr, false);
    if (!wrapper.is_object()) return {};
    const auto values = wrapper.find("Value");
    if (values == wrapper.end() || !values->is_array()) return {};
    std::vector<T> out;
    out.reserve(values->size());
    for (const Json& element : *values) {
        T value{};
        if (!fromJson(element, value)) return {};
        out.push_back(std::move(value));
    }
    return out;
}

#define LANECLASH_JSON_HELPER_TYPE(T)                                        \
    template std::string JsonHelper::ToJson<T>(const std::vector<T>&, bool); \
    template std::vector<T> JsonHelper::FromJson<T>(const std::string&);

LANECLASH_JSON_HELPER_TYPE(bool)
LANECLASH_JSON_HELPER_TYPE(int)
LANECLASH_JSON_HELPER_TYPE(float)
LANECLASH_JSON_HELPER_TYPE(std::string)
LANECLASH_JSON_HELPER_TYPE(glm::vec2)
LANECLASH_JSON_HELPER_TYPE(glm::vec3)
LANECLASH_JSON_HELPER_TYPE(glm::quat)

#undef LANECLASH_JSON_HELPER_TYPE
