#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine::platform::services {

// Opens an address in the desktop's browser with its opener program (xdg-open) started directly, without a
// shell, so nothing in the address is ever read as a command. Only plain http and https addresses are opened.
class BrowserOpener {
public:
    // Starts `program` with `arguments`, not waiting for it; false when it could not be started.
    using Launcher = std::function<bool(const std::string& program, const std::vector<std::string>& arguments)>;
    static constexpr const char* OPENER = "xdg-open";
    static constexpr std::size_t MAX_ADDRESS_LENGTH = 2048;

    BrowserOpener() : BrowserOpener(SpawnDetached) {}
    explicit BrowserOpener(Launcher launcher) : launcher_(std::move(launcher)) {}

    // False (logged as a warning) for an address that is refused or an opener that could not start.
    bool OpenURL(const std::string& address) const;

    // An http(s) address with a host, printable ASCII only, no spaces or quotes, within MAX_ADDRESS_LENGTH.
    static bool IsOpenableAddress(const std::string& address);
    // The launcher used by default: fork and exec without a shell, reaped at once (the program is orphaned to
    // init so no zombie is left).
    static bool SpawnDetached(const std::string& program, const std::vector<std::string>& arguments);

private:
    Launcher launcher_;
};

}  // namespace engine::platform::services
