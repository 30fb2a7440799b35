/*
 * Turns the command line into a checked request, or into the first reason to refuse it. Parse
 * walks the arguments as pairs of option and value and writes the values over the defaults of a
 * fresh request. Rules that involve more than one option are tested after the last pair, because
 * the options may come in any order.
 */
#include "app/tools/balance/BalanceRequest.h"

#include <algorithm>
#include <initializer_list>
#include <set>

#include "app/cli/WholeNumber.h"

namespace Tarvix::App::Balance {

namespace {

constexpr WholeNumber RUNS(1, BalanceRequest::MOST_RUNS);
constexpr WholeNumber JOBS(1, 1024);
// The seeds the game takes.
constexpr WholeNumber SEEDS(1, 2147483646);
constexpr WholeNumber ATTEMPTS(1, BalanceRequest::MOST_ATTEMPTS);
constexpr WholeNumber TIMEOUT(1, 86400);

bool OneOf(const std::string& value, std::initializer_list<const char*> choices) {
    return std::any_of(choices.begin(), choices.end(), [&](const char* choice) { return value == choice; });
}

}  // namespace

std::size_t BalanceRequest::RunCount() const {
    // A campaign passes through the stages in one run, so its count stays N; otherwise 3 runs over
    // 5 stages make 15.
    return Campaign() ? static_cast<std::size_t>(runs) : static_cast<std::size_t>(runs) * static_cast<std::size_t>(stages.Count());
}

std::optional<BalanceRequest> BalanceRequest::Parse(const std::vector<std::string>& args, int cores, std::string& problem) {
    BalanceRequest request;
    // Keeps the default within the range --jobs itself accepts, so a core count of 0 becomes 1.
    request.jobs = std::clamp(cores, 1, 1024);
    bool stagesGiven = false;
    bool runsGiven = false;
    std::set<std::string> given;
    // The returned nullopt converts to Parse's empty result, so a refusal is a single return
    // statement.
    auto fail = [&problem](std::string reason) {
        problem = std::move(reason);
        return std::nullopt;
    };
    // Even positions hold options and odd ones their values. A value is not checked for looking
    // like an option: "--csv --svg" names a file "--svg".
    for (std::size_t i = 0; i < args.size(); i += 2) {
        const std::string& option = args[i];
        static const std::set<std::string> KNOWN{"--stages", "--runs",   "--upgrades", "--cards",   "--ads",  "--jobs",
                                                 "--seed",   "--csv",    "--svg",      "--attempts", "--timeout", "--game"};
        if (!KNOWN.count(option)) return fail("unknown option \"" + option + "\"");
        // The insert does the test and the recording in one step; without it a second value would
        // silently replace the first.
        if (!given.insert(option).second) return fail(option + " given twice");
        if (i + 1 >= args.size()) return fail(option + " needs a value");
        const std::string& value = args[i + 1];
        // On failure this has already set `problem` and left `into` alone, so the callers return
        // nullopt directly and must not go through fail, which would replace the reason.
        auto number = [&](const WholeNumber& range, int& into) {
            std::optional<std::int32_t> read = range.Parse(value);
            if (read) into = *read;
            else problem = range.Refusal(option, value);
            return read.has_value();
        };
        if (option == "--stages") {
            std::optional<StageRange> stages = StageRange::Parse(value);
            if (!stages) return fail(StageRange::Refusal(option, value));
            // Checked here because the number of runs, and the tallies of a report, grow with the
            // stage count.
            if (stages->Count() > MOST_STAGES)
                return fail(option + ": " + value + " is more than " + std::to_string(MOST_STAGES) + " stages");
            request.stages = *stages;
            stagesGiven = true;
        } else if (option == "--runs") {
            if (!number(RUNS, request.runs)) return std::nullopt;
            runsGiven = true;
        } else if (option == "--jobs") {
            if (!number(JOBS, request.jobs)) return std::nullopt;
        } else if (option == "--seed") {
            if (!number(SEEDS, request.seed)) return std::nullopt;
        } else if (option == "--attempts") {
            if (!number(ATTEMPTS, request.attempts)) return std::nullopt;
        } else if (option == "--timeout") {
            if (!number(TIMEOUT, request.timeoutSeconds)) return std::nullopt;
        } else if (option == "--upgrades") {
            if (!OneOf(value, {"none", "greedy"})) return fail(option + ": \"" + value + "\" is not none or greedy");
            request.greedyUpgrades = value == "greedy";
        } else if (option == "--cards") {
            if (!OneOf(value, {"random", "best"})) return fail(option + ": \"" + value + "\" is not random or best");
            request.cards = value;
            request.cardsGiven = true;
        } else if (option == "--ads") {
            if (!OneOf(value, {"watch", "skip", "none"})) return fail(option + ": \"" + value + "\" is not watch, skip or none");
            request.ads = value;
        } else if (option == "--csv" || option == "--svg" || option == "--game") {
            if (value.empty()) return fail(option + " needs a file name");
            (option == "--csv" ? request.csv : option == "--svg" ? request.svg : request.game) = value;
        }
    }
    if (!stagesGiven) return fail("no stages given (--stages A..B)");
    if (!runsGiven) return fail("no number of runs given (--runs N)");
    // The range of --attempts starts at 1, so 0 can only mean that the option was not given and
    // the default applies.
    if (request.attempts > 0 && !request.Campaign())
        return fail("--attempts counts the attempts of a campaign: it goes with --upgrades greedy");
    return request;
}

}  // namespace Tarvix::App::Balance
