/*
 * Learns a program's options by running it with --help and scanning what it prints. Options
 * collects the text through ChildRunner and accepts it after a normal exit with code 0; OptionsIn
 * then picks the names out.
 */
#include "app/tools/balance/GameProbe.h"

#include <cctype>

#include "app/tools/balance/ChildRunner.h"

namespace Tarvix::App::Balance {

namespace {
constexpr std::chrono::seconds HELP_LIMIT{20};
constexpr std::size_t LONGEST_HELP = 1 << 20;
}  // namespace

std::set<std::string> GameProbe::OptionsIn(const std::string& help) {
    std::set<std::string> options;
    auto nameChar = [](char c) {
        return std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '-';
    };
    for (std::size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at + 2)) {
        // A name must open a word, so "a--b" gives nothing.
        const bool wordStart = at == 0 || std::isspace(static_cast<unsigned char>(help[at - 1])) || help[at - 1] == ',' ||
                               help[at - 1] == '[' || help[at - 1] == '(';
        // A lower-case letter must follow the dashes, which passes over rulers such as "-----".
        // From "[--seed N]" the scan takes "--seed" and stops at the space.
        if (!wordStart || at + 2 >= help.size() || !std::islower(static_cast<unsigned char>(help[at + 2]))) continue;
        std::size_t end = at + 2;
        while (end < help.size() && nameChar(help[end])) ++end;
        options.insert(help.substr(at, end - at));
    }
    return options;
}

std::optional<std::set<std::string>> GameProbe::Options(const std::string& program, std::string& problem) {
    std::string help;
    ChildResult result;
    ChildRunner::Settings settings;
    settings.lineLimit = HELP_LIMIT;
    ChildRunner::Handlers handlers;
    handlers.onLine = [&help](std::size_t, std::string_view line) {
        help.append(line).append("\n");
        // Too much text stops the child, which then ends as Stopped and is refused below like any
        // other failure.
        return help.size() <= LONGEST_HELP;
    };
    handlers.onEnd = [&result](std::size_t, const ChildResult& ended) { result = ended; };
    if (std::optional<int> stop = ChildRunner::Run({{program, "--help"}}, settings, handlers)) {
        problem = "stopped by signal " + std::to_string(*stop);
        return std::nullopt;
    }
    // `result` starts as NotStarted, and onEnd has filled it by the time Run returns without a
    // signal.
    if (result.end != ChildResult::End::Exited || result.code != 0) {
        problem = "\"" + program + " --help\" " + result.Describe(HELP_LIMIT.count());
        return std::nullopt;
    }
    return OptionsIn(help);
}

}  // namespace Tarvix::App::Balance
