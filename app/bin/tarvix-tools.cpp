/*
 * Entry point of the command-line tools: the first argument selects a command, which gets the
 * remaining arguments and both output streams, and whose return value becomes the exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/cli/OutputCheck.h"
#include "app/tools/AssetsCommand.h"
#include "app/tools/BalanceCommand.h"
#include "app/tools/RoadCommand.h"
#include "app/tools/SaveCommand.h"
#include "app/tools/SerpentCommand.h"

namespace {

// Shared by the help request and the error path; a new command needs a line here as well as a
// branch in main.
constexpr const char* USAGE =
    "usage: tarvix-tools road --seed N [options]        one JSON line per seed (road --help for the options)\n"
    "       tarvix-tools serpent --stage S --seed N [--segments K]   the serpent a stage start spawns\n"
    "       tarvix-tools save check FILE             reads a saved record as the game would; exit 0 usable, 1 not\n"
    "       tarvix-tools assets check [DIR]          checks every data asset and prints every problem; exit 0 none, 1 some\n"
    "       tarvix-tools balance --stages A..B --runs N [options]   win rate, stage time, gold, damage per stage\n"
    "                                                (balance --help for the method and the options)\n";

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    // Drops the program name and the command. The check on argc keeps the range valid when there
    // is nothing after them.
    const std::vector<std::string> args = argc > 2 ? std::vector<std::string>(argv + 2, argv + argc) : std::vector<std::string>{};
    if (command == "road") return Tarvix::App::RunRoadCommand(args, std::cout, std::cerr);
    if (command == "serpent") return Tarvix::App::RunSerpentCommand(args, std::cout, std::cerr);
    if (command == "save") return Tarvix::App::RunSaveCommand(args, std::cout, std::cerr);
    if (command == "assets") return Tarvix::App::RunAssetsCommand(args, std::cout, std::cerr);
    if (command == "balance") return Tarvix::App::RunBalanceCommand(args, std::cout, std::cerr);
    // Only help in first place lands here; "road --help" is passed on to the road command.
    if (command == "--help" || command == "-h") {
        std::cout << USAGE;
        // Help that could not be written must not exit with 0.
        return Tarvix::App::OutputCheck::Flush(std::cout, std::cerr, "tarvix-tools") ? 0
                                                                                      : Tarvix::App::OutputCheck::WRITE_FAILED;
    }
    // An unknown or absent command prints the usage on the error stream, keeping standard output
    // empty, and exits with 2.
    std::cerr << USAGE;
    return 2;
}
