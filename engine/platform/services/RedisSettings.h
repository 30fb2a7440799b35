#pragma once

#include <optional>
#include <string>

namespace engine::platform::services {

// Where the Redis cloud store is and who the game signs in as. Nothing here is built in: the address comes from
// the command line or TARVIX_REDIS_HOST / TARVIX_REDIS_PORT, the credentials from TARVIX_REDIS_USER and
// TARVIX_REDIS_PASSWORD (a password is never kept in the stored settings, the log or a file of ours).
struct RedisSettings {
    static constexpr int DEFAULT_PORT = 6379;

    std::string host;
    int port = DEFAULT_PORT;
    // The player's ACL user; "{id}" in it is replaced by the signed-in player's id. Empty: the server's
    // default user.
    std::string username;
    std::string password;
    int connectTimeoutMs = 3000;
    int commandTimeoutMs = 5000;

    // The address, the user and the password from the environment (empty where unset).
    static RedisSettings FromEnvironment();
    // The user name for a player: `username` with every "{id}" replaced.
    std::string UserFor(const std::string& playerId) const;
};

// "redis://HOST:PORT" (PORT optional, 6379 by default; HOST a name, an IPv4 address or an IPv6 address in
// brackets). No credentials are accepted in the address: they would show in process lists and shell history.
// Returns nothing, with the reason in `error`, for anything else.
std::optional<RedisSettings> ParseRedisAddress(const std::string& address, std::string& error);

}  // namespace engine::platform::services
