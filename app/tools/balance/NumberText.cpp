/*
 * Formats figures with std::to_chars, which ignores the locale; a missing value gets a placeholder
 * or an empty text.
 */
#include "app/tools/balance/NumberText.h"

#include <charconv>
#include <cmath>

namespace Tarvix::App::Balance {

std::string NumberText::Fixed(std::optional<double> value, int decimals) {
    if (!value) return "-";
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, *value, std::chars_format::fixed, decimals);
    // A number too long for the buffer, such as 1e100 in fixed form, also becomes "-".
    if (error != std::errc()) return "-";
    std::string text(buffer, end);
    // Takes the sign off a value that rounds to zero: -0.04 with one decimal gives "-0.0" and is
    // returned as "0.0".
    return text == "-0" || text.find_first_not_of("-0.") == std::string::npos ? text.substr(text[0] == '-') : text;
}

std::string NumberText::Compact(std::optional<double> value) {
    return Fixed(value, value && *value == std::floor(*value) ? 0 : 1);
}

std::string NumberText::Percent(std::optional<double> fraction) {
    if (!fraction) return "-";
    return Fixed(*fraction * 100, 1) + " %";
}

std::string NumberText::Shortest(std::optional<double> value) {
    if (!value) return "";
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, *value);
    return error == std::errc() ? std::string(buffer, end) : "";
}

}  // namespace Tarvix::App::Balance
