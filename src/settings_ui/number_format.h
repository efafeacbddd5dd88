#pragma once
// The slider labels' number forms, with a '.' decimal point whatever the device's language.

#include <string>

// One decimal: 5 -> "5.0", -0.31 -> "-0.3".
std::string FormatOneDecimal(float value);
// At least two digits before the point and exactly two after it: 5 -> "05.00", -3.5 -> "-03.50".
std::string FormatTwoByTwo(float value);
