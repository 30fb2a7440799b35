/*
 * Checks an address against a narrow form and passes it to a launcher as a single argument. The
 * default launcher forks twice and waits only for the short-lived first child, so the caller is
 * not held up while the program runs.
 */
#include "engine/platform/services/BrowserOpener.h"

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine::platform::services {

bool BrowserOpener::IsOpenableAddress(const std::string& address) {
    if (address.empty() || address.size() > MAX_ADDRESS_LENGTH) return false;
    std::string rest;
    // rfind from position 0 can match only at the start, and case counts: a scheme in capitals is
    // refused.
    if (address.rfind("https://", 0) == 0) rest = address.substr(8);
    else if (address.rfind("http://", 0) == 0) rest = address.substr(7);
    else return false;
    for (char c : address) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F || c == '"' || c == '\'' || c == '\\' || c == '`' || c == '<' || c == '>')
            return false;
    }
    // The host part ends at the first of these marks, or at the end of the text when there is
    // none: "host:80/a?b" leaves "host:80".
    std::size_t end = rest.find_first_of("/?#");
    std::string authority = rest.substr(0, end);
    if (authority.empty() || authority.find('@') != std::string::npos) return false;
    return authority.front() != '.' && authority.front() != '-' && authority.front() != ':';
}

bool BrowserOpener::SpawnDetached(const std::string& program, const std::vector<std::string>& arguments) {
    // Everything the children need is built before fork: after it only exec and _exit are called.
    std::vector<std::string> owned{program};
    owned.insert(owned.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into the strings of owned, so owned must be complete before this loop and stay
    // unchanged until the exec.
    for (std::string& a : owned) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        pid_t grandchild = fork();
        if (grandchild == 0) {
            execvp(argv[0], argv.data());
            // Reached only when the exec fails; _exit skips the exit handlers and stdio buffers
            // copied from the parent.
            _exit(127);
        }
        // This exit code tells the parent whether the second fork worked.
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool BrowserOpener::OpenURL(const std::string& address) const {
    if (!IsOpenableAddress(address)) {
        engine::core::Log::Warning("The address was not opened: only plain http and https addresses are opened.");
        return false;
    }
    // An empty launcher_ counts as a failed start; calling it would throw std::bad_function_call.
    if (!launcher_ || !launcher_(OPENER, {address})) {
        engine::core::Log::Warning("The browser could not be started to open {}", address);
        return false;
    }
    return true;
}

}  // namespace engine::platform::services
