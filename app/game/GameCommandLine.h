#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/game/GameOptions.h"

namespace Tarvix::App {

// The game's command line: tarvix [--headless] [--stages N] [--data-dir DIR] [--seed S] [--max-sim-seconds T]
// [--frames N] [--speed 1|2|3] [--cards first|random|best] [--ads watch|skip|none] [--upgrades none|greedy]
// [--cloud embedded|redis://HOST:PORT] [--check-host NAME] [--road CODE] [--screenshot FILE].
class GameCommandLine {
public:
    static constexpr int BAD_USAGE = 2;

    struct Parsed {
        std::optional<GameOptions> options;  // nothing when the program ends at once with exitCode
        int exitCode = 0;
    };

    // The options of `args` (the arguments after the program name). Nothing, with exit code 0, after --help
    // (printed on out); nothing, with BAD_USAGE and the reason on err, for a command line it cannot take.
    static Parsed Parse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    // Parses `args` and runs the game with them; the program's exit code.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace Tarvix::App
