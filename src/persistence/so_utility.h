#pragma once
// String helpers for the settings layer.

#include <string>

class SO_Utility {
public:
    // The first character in upper case (by the current locale's rules), the rest unchanged.
    // Throws ArgumentNullException for a null input and ArgumentException ("input cannot be
    // empty") for the empty text, both naming the parameter "input".
    static std::string FirstCharToUpper(const char* input);
    static std::string FirstCharToUpper(const std::string& input);

    SO_Utility() = delete;
};
