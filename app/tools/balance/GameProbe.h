#pragma once

#include <optional>
#include <set>
#include <string>

namespace Tarvix::App::Balance {

// What a game program can be asked to do: the options its --help lists. The balance runs pass only the
// options the game takes, and refuse a request it cannot honour, instead of starting hundreds of runs that
// all end in a usage error.
class GameProbe {
public:
    // The option names ("--seed", "--start-stage", ...) that `program --help` prints; nothing, with the
    // reason, when it cannot be run or does not answer with exit code 0.
    static std::optional<std::set<std::string>> Options(const std::string& program, std::string& problem);
    // The option names in a help text: every "--name" at the start of a word.
    static std::set<std::string> OptionsIn(const std::string& help);
};

}  // namespace Tarvix::App::Balance
