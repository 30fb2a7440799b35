#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/tools/balance/ChildResult.h"

namespace Tarvix::App::Balance {

// Runs child processes, a few at once, and hands over their standard output line by line.
// Each child is started directly (no shell) from its argument vector, with its standard input on
// /dev/null and in a process group of its own, so that stopping it also stops anything it started.
class ChildRunner {
public:
    struct Settings {
        int jobs = 1;  // most children at once
        // Most time from a child's start, or from its last line, to its next line or its end.
        std::chrono::milliseconds lineLimit{60000};
        std::size_t longestLine = 1 << 20;
    };
    struct Handlers {
        // A complete line of child `child` (a last line without its line break included); false stops the
        // child at once: it has said all that is wanted, or something that makes the rest worthless.
        std::function<bool(std::size_t child, std::string_view line)> onLine;
        // The child has ended and is gone; called once per child, in the order they end.
        std::function<void(std::size_t child, const ChildResult& result)> onEnd;
        // Between readings, at least every quarter of a second (a progress line).
        std::function<void()> onWait;
    };

    // Runs `commands[i]` (each an argument vector whose first entry is the program's path) for every i, at
    // most `settings.jobs` at once, starting them in order. Returns the interrupting signal when an interrupt,
    // terminate or hang-up request came in: every running child is then stopped, the rest never start.
    static std::optional<int> Run(const std::vector<std::vector<std::string>>& commands, const Settings& settings,
                                  const Handlers& handlers);
};

}  // namespace Tarvix::App::Balance
