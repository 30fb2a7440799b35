#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace Tarvix::App {

// Where `tarvix-tools balance` runs: what it finds on the machine, given by hand in tests.
struct BalanceEnvironment {
    // The headless game when neither --game nor $TARVIX_GAME names one.
    std::string defaultGame;
    // Whether a seed's road is one the game starts a stage on; empty: ask the game scene's road generator.
    std::function<bool(int)> roadAccepts;
    // Whether the progress bar is drawn (standard error is a terminal).
    bool terminal = false;
    // The default of --jobs.
    int cores = 1;

    // The environment of the running program: the game beside it, its standard error, the machine's cores.
    static BalanceEnvironment OfThisProgram();
};

// `tarvix-tools balance --stages A..B --runs N [...]`: plays the headless game many times, each run its own
// child process with a fresh data folder, and prints a balance report per stage (see the usage text for the
// method). args are the arguments after "balance". Returns 0; 1 when any run failed or an output could not
// be written; 2 for a bad command line or a request the game cannot play.
int RunBalanceCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunBalanceCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      const BalanceEnvironment& environment);

}  // namespace Tarvix::App
