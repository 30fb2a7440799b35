#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kestrune/Utilities/IJsonRecord.h"
#include "kestrune/Utilities/JsonSerializerSettings.h"

namespace Kestrune::Utilities {

// The only way records become text and back. Writing is indented, members in contract order. Reading never
// creates the record: it fills (populates) one that exists. With the helper's settings a member that cannot be
// read is logged as "Error serializing property {member}: {reason}" and reading goes on with the next one;
// callers that must know whether a text was read cleanly pass `problems`, which receives every such line.
class JsonHelper {
public:
    // Texts nested deeper than this are refused before they are parsed (the records nest three levels).
    static constexpr int MAX_DEPTH = 64;
    // The member named in a failure that concerns the whole text (not JSON, not an object).
    static constexpr const char* WHOLE_TEXT = "(root)";

    // The diagnostic switch of Log; off unless a developer turns it on.
    static inline std::atomic<bool> IsLoggingEnabled{false};

    static JsonSerializerSettings GetJsonSerializerSettings();
    static std::string ToJson(const IJsonRecord& obj);
    static IJsonRecord& FromJson(const std::string& json, IJsonRecord& obj, std::vector<std::string>* problems = nullptr);
    template <typename T>
    static T& FromJson(const std::string& json, T& obj, std::vector<std::string>* problems = nullptr) {
        FromJson(json, static_cast<IJsonRecord&>(obj), problems);
        return obj;
    }
    // Lays `json` over `defaultObject` and fills `obj` with the outcome: members the text carries take its
    // values, the others the default's. An empty text returns the default at once and leaves `obj` alone.
    // Returns the merged record (a new one), or the default for an empty text.
    static std::shared_ptr<IJsonRecord> MergeWithDefault(IJsonRecord& obj, const std::string& json,
                                                         const std::shared_ptr<IJsonRecord>& defaultObject,
                                                         std::vector<std::string>* problems = nullptr);
    // Writes `obj` and reads the text into `target` with the serializer's plain settings: objects already in
    // `target` are filled in place and lists keep their elements, the text's being appended. Failures throw.
    static IJsonRecord& CloneObjectTo(const IJsonRecord& obj, IJsonRecord& target);
    static void PrintJson(const IJsonRecord& obj);
    static void Log(const std::string& message);

    // Parses a text; throws std::invalid_argument with a reason that never quotes the text (it may be anything).
    static nlohmann::json Parse(const std::string& text);
    // The shared error handler of the helper's settings.
    static void HandleError(const std::string& member, const std::string& message);
    static std::string ErrorLine(const std::string& member, const std::string& message);

private:
    static IJsonRecord& Populate(const std::string& json, IJsonRecord& obj, const JsonSerializerSettings& settings);
};

}  // namespace Kestrune::Utilities
