/*
 * Walks a record's contract and passes each JSON value it finds to that member's own read
 * function, which can come back here for nested records.
 */
#include "kestrune/Utilities/JsonPopulator.h"

#include <exception>

#include "kestrune/Utilities/EngineObjectContractResolver.h"
#include "kestrune/Utilities/JsonContract.h"

namespace Kestrune::Utilities {

void JsonPopulator::Guard(const std::string& member, const std::function<void()>& read) {
    if (!settings_.error) {
        // Without a handler the first failure ends the reading, and members read before it keep
        // their new values.
        read();
        return;
    }
    try {
        read();
    } catch (const std::exception& e) {
        settings_.error(member, e.what());
    }
}

void JsonPopulator::Populate(IJsonRecord& record, const nlohmann::json& value) {
    JsonValue::RequireObject(value);
    const JsonContract& contract = record.Contract();
    std::vector<EngineObjectContractResolver::ResolvedMember> members;
    if (settings_.contractResolver) {
        members = settings_.contractResolver->Resolve(contract, settings_.objectCreationHandling);
    } else {
        for (const JsonMember& m : contract.members()) members.push_back({&m, settings_.objectCreationHandling});
    }
    for (const auto& [member, rule] : members) {
        auto found = value.find(member->name);
        if (found == value.end()) continue;
        // Guarding each member separately limits a failure to that member when a handler is set.
        Guard(member->name, [&, m = member, r = rule] { m->read(record, *found, r, *this); });
    }
}

}  // namespace Kestrune::Utilities
