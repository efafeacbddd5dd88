#pragma once
// JSON text for arrays, through a one-field wrapper record: {"Value":[...]}.
//
// Supported element types: bool, int, float, std::string, glm::vec2, glm::vec3, glm::quat
// (vectors as objects {"x":..,"y":..} in field order; quaternions x, y, z, w). Floats are written
// in their shortest form that reads back to the identical float.

#include <string>
#include <vector>

class JsonHelper {
public:
    template <class T>
    struct Wrapper {
        std::vector<T> Value;
    };

    template <class T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint);
    // The wrapper's array; empty when the text is not a wrapper of T (malformed or another type).
    template <class T>
    static std::vector<T> FromJson(const std::string& json);

    JsonHelper() = delete;
};
