/*
 * Gathers the service choices from the environment and checks values before storing them.
 * FromEnvironment uses the same Apply methods as the command line, so both sources obey the same
 * rules, and a refused value leaves the earlier choice in place.
 */
#include "engine/platform/services/ServiceOptions.h"

#include <cstdlib>

namespace engine::platform::services {

bool IsValidHostName(const std::string& host) {
    if (host.empty() || host.size() > 253 || host.front() == '-' || host.front() == '.') return false;
    for (char c : host) {
        // The colon lets IPv6 addresses such as "::1" through; brackets are refused.
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                  c == ':' || c == '_';
        if (!ok) return false;
    }
    return true;
}

ServiceOptions ServiceOptions::FromEnvironment() {
    ServiceOptions options;
    options.redis = RedisSettings::FromEnvironment();
    std::string ignored;
    // A non-empty TARVIX_CLOUD decides alone; without it, a Redis host in the environment is
    // enough to choose Redis.
    if (const char* cloud = std::getenv("TARVIX_CLOUD"); cloud != nullptr && *cloud != '\0')
        options.ApplyCloudOption(cloud, ignored);
    else if (!options.redis.host.empty())
        options.cloud = CloudBackend::Redis;
    if (const char* host = std::getenv("TARVIX_CHECK_HOST"); host != nullptr) options.ApplyCheckHostOption(host, ignored);
    return options;
}

bool ServiceOptions::ApplyCloudOption(const std::string& value, std::string& error) {
    if (value == "embedded") {
        cloud = CloudBackend::Embedded;
        return true;
    }
    std::optional<RedisSettings> parsed = ParseRedisAddress(value, error);
    if (!parsed) {
        error = "--cloud: expected \"embedded\" or redis://HOST:PORT: " + error;
        return false;
    }
    cloud = CloudBackend::Redis;
    // Only host and port are copied, so the user and password read from the environment survive.
    redis.host = parsed->host;
    redis.port = parsed->port;
    return true;
}

bool ServiceOptions::ApplyCheckHostOption(const std::string& value, std::string& error) {
    if (!value.empty() && !IsValidHostName(value)) {
        error = "--check-host: \"" + value + "\" is not a host name";
        return false;
    }
    // An empty text is stored as a set value, which keeps EffectiveCheckHost from falling back to
    // the Redis host.
    checkHost = value;
    return true;
}

std::string ServiceOptions::EffectiveCheckHost() const {
    if (checkHost) return *checkHost;
    return cloud == CloudBackend::Redis ? redis.host : std::string();
}

}  // namespace engine::platform::services
