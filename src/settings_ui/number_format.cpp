#include "settings_ui/number_format.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

// Fixed-point form of `value` with `decimals` digits after the point and at least
// `integerDigits` before it (zero-padded). A minus sign only when something other than zeros is
// shown: -0.001 reads "0.0", not "-0.0".
std::string Fixed(float value, int decimals, int integerDigits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    constexpr int kPad = 4;
    char text[kPad + 64];
    char* const digits = text + kPad;
    const auto result =
        std::to_chars(digits, text + sizeof text, std::fabs(value), std::chars_format::fixed, decimals);
    if (result.ec != std::errc{}) return "0";
    const std::string_view written(digits, static_cast<size_t>(result.ptr - digits));
    const size_t point = written.find('.');
    const int shownIntegers = static_cast<int>(point == std::string_view::npos ? written.size() : point);
    char* start = digits;
    for (int i = shownIntegers; i < integerDigits && start > text + 1; ++i) *--start = '0';
    if (std::signbit(value) && written.find_first_not_of("0.") != std::string_view::npos) *--start = '-';
    return std::string(start, result.ptr);
}

}  // namespace

std::string FormatOneDecimal(float value) {
    return Fixed(value, 1, 1);
}

std::string FormatTwoByTwo(float value) {
    return Fixed(value, 2, 2);
}
