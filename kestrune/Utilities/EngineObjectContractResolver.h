#pragma once

#include <vector>

#include "kestrune/Utilities/JsonContract.h"
#include "kestrune/Utilities/ObjectCreationHandling.h"

namespace Kestrune::Utilities {

// The member rules of the helper's settings. For an engine-managed record the engine's own members "name" and
// "hideFlags" are neither written nor read, and a member whose property carries ReuseAttribute is filled in
// place while every other is replaced. Any other record keeps its full member list under the settings' rule.
class EngineObjectContractResolver {
public:
    struct ResolvedMember {
        const JsonMember* member;
        ObjectCreationHandling rule;
    };

    std::vector<ResolvedMember> Resolve(const JsonContract& contract, ObjectCreationHandling settingsRule) const;
    static bool IsEngineObjectMember(const std::string& jsonName);
};

}  // namespace Kestrune::Utilities
