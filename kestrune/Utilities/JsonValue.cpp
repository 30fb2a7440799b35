/*
 * Converts parsed JSON values to member types and refuses those that do not fit. The refusals name
 * the kind of value through KindOf, never its content, and reach the settings' error handler when
 * thrown under JsonPopulator's Guard.
 */
#include "kestrune/Utilities/JsonValue.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Kestrune::Utilities {

std::string JsonValue::KindOf(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "a list";
        case nlohmann::json::value_t::string: return "a text";
        case nlohmann::json::value_t::boolean: return "a true/false value";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "a whole number";
        case nlohmann::json::value_t::number_float: return "a number with a fraction";
        default: return "a value of another kind";
    }
}

std::int32_t JsonValue::ToInt32(const nlohmann::json& value) {
    constexpr auto LOW = std::numeric_limits<std::int32_t>::min();
    constexpr auto HIGH = std::numeric_limits<std::int32_t>::max();
    // Tested first because is_number_integer is also true for unsigned values. The parser stores
    // non-negative whole numbers as unsigned, so 3000000000 is refused here while -5 goes on to
    // the signed branch.
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(HIGH)) throw std::invalid_argument("the number is too large for a 32-bit integer");
        return static_cast<std::int32_t>(v);
    }
    if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if (v < LOW || v > HIGH) throw std::invalid_argument("the number is outside the range of a 32-bit integer");
        return static_cast<std::int32_t>(v);
    }
    if (value.is_number_float()) {
        double v = value.get<double>();
        // NaN compares false with both bounds, hence the separate finite check. The range must be
        // settled before the cast, which is undefined for values that do not fit.
        if (!std::isfinite(v) || v < LOW || v > HIGH)
            throw std::invalid_argument("the number is outside the range of a 32-bit integer");
        // A whole value written with a decimal point is accepted: 3.0 becomes 3, while 3.5 is
        // refused.
        if (std::trunc(v) != v) throw std::invalid_argument("expected a whole number, got a number with a fraction");
        return static_cast<std::int32_t>(v);
    }
    throw std::invalid_argument("expected a whole number, got " + KindOf(value));
}

std::string JsonValue::ToText(const nlohmann::json& value) {
    // Null is tolerated only for texts; ToInt32 and the two Require checks throw on it.
    if (value.is_null()) return {};
    if (!value.is_string()) throw std::invalid_argument("expected a text, got " + KindOf(value));
    return value.get<std::string>();
}

void JsonValue::RequireObject(const nlohmann::json& value) {
    if (!value.is_object()) throw std::invalid_argument("expected an object, got " + KindOf(value));
}

void JsonValue::RequireArray(const nlohmann::json& value) {
    if (!value.is_array()) throw std::invalid_argument("expected a list, got " + KindOf(value));
}

}  // namespace Kestrune::Utilities
