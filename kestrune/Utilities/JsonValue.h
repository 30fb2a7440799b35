#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace Kestrune::Utilities {

// Conversions of JSON values into members; each throws std::invalid_argument with a short reason, never
// quoting the text it was given.
class JsonValue {
public:
    static std::int32_t ToInt32(const nlohmann::json& value);
    // A text member; null reads as the empty text.
    static std::string ToText(const nlohmann::json& value);
    // Requires an object (for a nested record) or an array (for a list).
    static void RequireObject(const nlohmann::json& value);
    static void RequireArray(const nlohmann::json& value);
    // "a number", "a text", ... for messages.
    static std::string KindOf(const nlohmann::json& value);
};

}  // namespace Kestrune::Utilities
