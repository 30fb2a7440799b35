#include "engine/platform/services/PlayerIdentity.h"

namespace engine::platform::services {

bool IsValidPlayerId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::optional<std::string> SignedInPlayer(const PlayerIdProvider& provider, std::string& error) {
    std::string id = provider ? provider() : std::string();
    if (id.empty()) {
        error = "no player is signed in";
        return std::nullopt;
    }
    // The id goes into keys and ACL patterns: only plain characters, so no glob or separator can reach them.
    if (!IsValidPlayerId(id)) {
        error = "the signed-in player id is not usable as a store key";
        return std::nullopt;
    }
    return id;
}

}  // namespace engine::platform::services
