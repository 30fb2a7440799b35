#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kestrune/Utilities/IJsonRecord.h"
#include "kestrune/Utilities/JsonSerializerSettings.h"

namespace Kestrune::Utilities {

// One reading of a JSON value into an existing record, under one set of serializer settings. Members call back
// into it for the records nested in them, and report what goes wrong with one member through Fail.
class JsonPopulator {
public:
    explicit JsonPopulator(const JsonSerializerSettings& settings) : settings_(settings) {}

    // Fills `record` from `value` (an object): members present take the text's values, the rest keep theirs,
    // keys that match no member are skipped.
    void Populate(IJsonRecord& record, const nlohmann::json& value);
    // Runs `read` for the member or list element `member`; a failure is handed to the settings' error handler
    // and reading goes on, or, without a handler, thrown to the caller.
    void Guard(const std::string& member, const std::function<void()>& read);

    const JsonSerializerSettings& settings() const { return settings_; }

private:
    const JsonSerializerSettings& settings_;
};

}  // namespace Kestrune::Utilities
