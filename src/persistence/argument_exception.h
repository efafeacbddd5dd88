#pragma once
// Errors for rejected arguments, naming the parameter they concern.

#include <stdexcept>
#include <string>

class ArgumentException : public std::invalid_argument {
public:
    ArgumentException(const std::string& message, std::string paramName)
        : std::invalid_argument(message), ParamName(std::move(paramName)) {}
    std::string ParamName;
};

// The argument was missing altogether.
class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(std::string paramName)
        : ArgumentException("Value cannot be null.", std::move(paramName)) {}
};
