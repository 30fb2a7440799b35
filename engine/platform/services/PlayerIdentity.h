#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine::platform::services {

// Who the cloud store acts for: asked on the main thread when an operation starts. Empty: nobody is signed in.
using PlayerIdProvider = std::function<std::string()>;

// A player id as the stores accept it: 1 to 64 characters of A-Z, a-z, 0-9, '-' and '_', so it can be put into
// a key, a key pattern or a user name without escaping anything.
bool IsValidPlayerId(const std::string& id);

// The player a store operation acts for; nothing, with the reason in `error`, when nobody (or an unusable id) is
// signed in.
std::optional<std::string> SignedInPlayer(const PlayerIdProvider& provider, std::string& error);

}  // namespace engine::platform::services
