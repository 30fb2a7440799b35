/*
 * Turns records into indented JSON text and fills existing records from such text. Each read goes
 * through Populate, which parses inside the populator's Guard, so a broken text and a broken
 * member end up at the same error handler, or at the caller when the settings have none. Merging
 * is built from these same passes: write the default, read it into a fresh record, read the text
 * over it, then copy the outcome into the caller's record as text.
 */
#include "kestrune/Utilities/JsonHelper.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "kestrune/Utilities/EngineObjectContractResolver.h"
#include "kestrune/Utilities/JsonContract.h"
#include "kestrune/Utilities/JsonPopulator.h"

namespace Kestrune::Utilities {

namespace {

// The deepest nesting of objects and lists in a text, counted outside strings; stops counting past `limit`.
int NestingDepth(const std::string& text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // A backslash shields exactly one character, so in "a\"{" the inner quote does not end
            // the string and the brace is not counted.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '{' || c == '[') {
            if (++depth > deepest) deepest = depth;
            // With a limit of 64 the scan stops at the 65th open level, so a hostile length of
            // brackets is not walked to its end.
            if (deepest > limit) return deepest;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

std::string JsonHelper::ErrorLine(const std::string& member, const std::string& message) {
    return "Error serializing property " + member + ": " + message;
}

void JsonHelper::HandleError(const std::string& member, const std::string& message) {
    engine::core::Log::Error("{}", ErrorLine(member, message));
}

JsonSerializerSettings JsonHelper::GetJsonSerializerSettings() {
    // Built once on first use and shared by all settings handed out.
    static const auto resolver = std::make_shared<const EngineObjectContractResolver>();
    JsonSerializerSettings settings;
    settings.contractResolver = resolver;
    settings.objectCreationHandling = ObjectCreationHandling::Replace;
    settings.error = &JsonHelper::HandleError;
    return settings;
}

nlohmann::json JsonHelper::Parse(const std::string& text) {
    // Has to come before the parse, so that a too deep text never reaches the parser; 64 levels
    // pass, 65 are refused.
    if (NestingDepth(text, MAX_DEPTH) > MAX_DEPTH)
        throw std::invalid_argument("the text nests deeper than " + std::to_string(MAX_DEPTH) + " levels");
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // Looked at only after the parse has failed, to give a blank text a clearer reason than a
        // byte position.
        if (text.find_first_not_of(" \t\r\n") == std::string::npos) throw std::invalid_argument("the text is empty");
        // The library's own message can quote what it last read, so only the position is passed
        // on.
        throw std::invalid_argument("the text is not valid JSON (at byte " + std::to_string(e.byte) + ")");
    }
}

std::string JsonHelper::ToJson(const IJsonRecord& obj) {
    // The ordered variant keeps insertion order, and with it the contract's; plain json would sort
    // the keys.
    auto object = nlohmann::ordered_json::object();
    const JsonContract& contract = obj.Contract();
    for (const JsonMember& m : contract.members()) {
        if (contract.engineManaged() && EngineObjectContractResolver::IsEngineObjectMember(m.name)) continue;
        object[m.name] = m.write(obj);
    }
    // Invalid UTF-8 is written as the replacement character; the default error handling would
    // throw instead.
    return object.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

IJsonRecord& JsonHelper::Populate(const std::string& json, IJsonRecord& obj, const JsonSerializerSettings& settings) {
    JsonPopulator populator(settings);
    // A text that fails to parse or is not an object leaves obj untouched, since both checks run
    // before the first member is read.
    populator.Guard(WHOLE_TEXT, [&] {
        nlohmann::json value = Parse(json);
        populator.Populate(obj, value);
    });
    return obj;
}

IJsonRecord& JsonHelper::FromJson(const std::string& json, IJsonRecord& obj, std::vector<std::string>* problems) {
    JsonSerializerSettings settings = GetJsonSerializerSettings();
    if (problems != nullptr) {
        // The pointer is held by settings local to this call. Lines are appended, so earlier
        // entries in the caller's list stay.
        settings.error = [problems](const std::string& member, const std::string& message) {
            HandleError(member, message);
            problems->push_back(ErrorLine(member, message));
        };
    }
    return Populate(json, obj, settings);
}

std::shared_ptr<IJsonRecord> JsonHelper::MergeWithDefault(IJsonRecord& obj, const std::string& json,
                                                          const std::shared_ptr<IJsonRecord>& defaultObject,
                                                          std::vector<std::string>* problems) {
    if (!defaultObject) throw std::invalid_argument("MergeWithDefault needs a default record");
    if (json.empty()) return defaultObject;
    // Working on a new record keeps defaultObject unchanged.
    std::shared_ptr<IJsonRecord> target = defaultObject->CreateEmpty();
    std::string defaultText = ToJson(*defaultObject);
    Log("Default:" + defaultText);
    FromJson(defaultText, *target, problems);
    Log("Merged:" + ToJson(*target));
    // Must follow the default: with a default of a=1, b=2, a text holding only b=5 gives a=1, b=5.
    FromJson(json, *target, problems);
    Log("Player:" + json);
    std::string merged = ToJson(*target);
    Log("Merged:" + merged);
    // Reads the merged text rather than json, so obj also receives the default's values for
    // members the text leaves out.
    FromJson(merged, obj, problems);
    return target;
}

IJsonRecord& JsonHelper::CloneObjectTo(const IJsonRecord& obj, IJsonRecord& target) {
    JsonSerializerSettings plain;  // no resolver, no error handler, Auto
    return Populate(ToJson(obj), target, plain);
}

void JsonHelper::PrintJson(const IJsonRecord& obj) { engine::core::Log::Info("{}", ToJson(obj)); }

void JsonHelper::Log(const std::string& message) {
    if (IsLoggingEnabled) engine::core::Log::Info("[JsonHelper] {}", message);
}

}  // namespace Kestrune::Utilities
