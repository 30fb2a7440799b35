#pragma once

#include <optional>
#include <string>

#include "engine/platform/services/RedisSettings.h"

namespace engine::platform::services {

// Which cloud store the game saves to.
enum class CloudBackend { Embedded, Redis };

// The online-service choices of a run: the cloud store and the host whose name lookup proves a connection.
// Filled from the environment (TARVIX_CLOUD, TARVIX_CHECK_HOST and the Redis variables of RedisSettings), then
// from the command line (`--cloud embedded|redis://HOST:PORT`, `--check-host NAME`), which wins.
struct ServiceOptions {
    CloudBackend cloud = CloudBackend::Embedded;
    RedisSettings redis;
    // Unset: the cloud store's own host (none for the embedded store). Empty: no connection check at all.
    std::optional<std::string> checkHost;

    static ServiceOptions FromEnvironment();

    // Applies a `--cloud` value; false with the reason in `error` for a value that is neither form.
    bool ApplyCloudOption(const std::string& value, std::string& error);
    // Applies a `--check-host` value (a host name or an empty text); false with the reason for a bad name.
    bool ApplyCheckHostOption(const std::string& value, std::string& error);

    // The host to look up: the one given, else the Redis host, else none (empty: the check passes by itself).
    std::string EffectiveCheckHost() const;
};

// A host name or address a lookup may be asked for: 1 to 253 characters of letters, digits, '-', '.', ':' and '_'.
bool IsValidHostName(const std::string& host);

}  // namespace engine::platform::services
