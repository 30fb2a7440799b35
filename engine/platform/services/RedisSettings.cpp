#include "engine/platform/services/RedisSettings.h"

#include <charconv>
#include <cctype>
#include <cstdlib>

namespace engine::platform::services {

namespace {

// An unset variable and an empty one look the same to callers.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

bool IsHostCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_';
}

}  // namespace

// A port counts only if the whole text is a number from 1 to 65535; "6380x" is ignored and the
// port keeps its initial value.
RedisSettings RedisSettings::FromEnvironment() {
    RedisSettings settings;
    settings.host = Environment("TARVIX_REDIS_HOST");
    std::string port = Environment("TARVIX_REDIS_PORT");
    int value = 0;
    auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
    if (!port.empty() && ec == std::errc() && end == port.data() + port.size() && value > 0 && value < 65536)
        settings.port = value;
    settings.username = Environment("TARVIX_REDIS_USER");
    settings.password = Environment("TARVIX_REDIS_PASSWORD");
    return settings;
}

// Puts the player id in place of each "{id}": "game-{id}" for "p1" becomes "game-p1". The search
// resumes after the inserted id, so inserted text is not scanned again. A name without the marker
// is returned unchanged.
std::string RedisSettings::UserFor(const std::string& playerId) const {
    std::string user = username;
    const std::string marker = "{id}";
    for (std::size_t at = user.find(marker); at != std::string::npos; at = user.find(marker, at + playerId.size()))
        user.replace(at, marker.size(), playerId);
    return user;
}

std::optional<RedisSettings> ParseRedisAddress(const std::string& address, std::string& error) {
    const std::string scheme = "redis://";
    if (address.rfind(scheme, 0) != 0) {
        error = "a Redis address starts with redis://";
        return std::nullopt;
    }
    std::string rest = address.substr(scheme.size());
    if (rest.find('@') != std::string::npos) {
        error = "credentials do not belong in the address; set TARVIX_REDIS_USER and TARVIX_REDIS_PASSWORD";
        return std::nullopt;
    }
    if (!rest.empty() && rest.back() == '/') rest.pop_back();
    RedisSettings settings = RedisSettings::FromEnvironment();
    // Drops a port taken from the environment, so an address without one means the default port.
    settings.port = RedisSettings::DEFAULT_PORT;
    std::string host;
    std::string port;
    // Brackets set the address's own colons apart from the port's. For "[::1]:6380", close is 4,
    // host is "::1" and port is "6380".
    if (!rest.empty() && rest.front() == '[') {
        std::size_t close = rest.find(']');
        if (close == std::string::npos) {
            error = "an IPv6 address in brackets lacks its ']'";
            return std::nullopt;
        }
        host = rest.substr(1, close - 1);
        std::string after = rest.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') {
                error = "unexpected text after the host";
                return std::nullopt;
            }
            port = after.substr(1);
        }
        // Only hex digits, colons and dots pass, so a zone suffix such as "%eth0" is refused.
        for (char c : host)
            if (!(std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.')) {
                error = "the IPv6 address holds a character it cannot have";
                return std::nullopt;
            }
    } else {
        // Without a colon, substr runs to the end and the whole rest is the host.
        std::size_t colon = rest.find(':');
        host = rest.substr(0, colon);
        if (colon != std::string::npos) port = rest.substr(colon + 1);
        for (char c : host)
            if (!IsHostCharacter(c)) {
                error = "the host name holds a character it cannot have";
                return std::nullopt;
            }
    }
    if (host.empty() || host.size() > 253) {
        error = "no host given";
        return std::nullopt;
    }
    // A host name followed by a bare ':' also enters this check and is refused for its empty port.
    // In the bracketed form a colon proves nothing, as the address itself has them.
    if (!port.empty() || (rest.find(':') != std::string::npos && rest.front() != '[')) {
        int value = 0;
        auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
        // Comparing end with the end of the text refuses trailing characters; a number too large
        // for int is caught by ec.
        if (port.empty() || ec != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535) {
            error = "the port is not a number from 1 to 65535";
            return std::nullopt;
        }
        settings.port = value;
    }
    settings.host = host;
    return settings;
}

}  // namespace engine::platform::services
