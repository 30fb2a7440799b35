/*
 * Filters a contract's members, keeping their order, and pairs each kept one with a creation rule.
 */
#include "kestrune/Utilities/EngineObjectContractResolver.h"

namespace Kestrune::Utilities {

bool EngineObjectContractResolver::IsEngineObjectMember(const std::string& jsonName) {
    return jsonName == "name" || jsonName == "hideFlags";
}

std::vector<EngineObjectContractResolver::ResolvedMember> EngineObjectContractResolver::Resolve(
    const JsonContract& contract, ObjectCreationHandling settingsRule) const {
    // Entries point into the contract's own vector, so the contract must outlive them and gain no
    // members meanwhile.
    std::vector<ResolvedMember> resolved;
    for (const JsonMember& m : contract.members()) {
        if (!contract.engineManaged()) {
            resolved.push_back({&m, settingsRule});
            continue;
        }
        if (IsEngineObjectMember(m.name)) continue;
        // settingsRule is ignored here: reuse false gives Replace even when the settings say
        // Reuse.
        resolved.push_back({&m, m.reuse ? ObjectCreationHandling::Reuse : ObjectCreationHandling::Replace});
    }
    return resolved;
}

}  // namespace Kestrune::Utilities
