/*
 * Turns a balance request into command lines for the game. Refusal compares the request with the
 * options the game takes, and Make builds one command per run. Make adds some options without
 * looking, such as --stages for a campaign or --ads, and so relies on Refusal having returned
 * nothing for the same request and options.
 */
#include "app/tools/balance/RunPlan.h"

#include <algorithm>

namespace Tarvix::App::Balance {

std::optional<std::string> RunPlan::Refusal(const BalanceRequest& request, const std::set<std::string>& gameOptions) {
    auto lacks = [&](const char* option) { return gameOptions.count(option) == 0; };
    for (const char* option : {"--headless", "--seed", "--data-dir"})
        if (lacks(option)) return std::string("the game does not take ") + option;
    if (request.Campaign()) {
        if (lacks("--upgrades")) return std::string("the game does not take --upgrades, so it cannot buy upgrades");
        if (lacks("--stages")) return std::string("the game does not take --stages, so it cannot play a campaign");
    } else if (request.stages.last > 1 && lacks("--start-stage")) {
        // Stage 1 needs no start option, so the message names the first stage that does: 2 for the
        // range 1 to 5, 4 for the range 4 to 6.
        return std::string("the game does not take --start-stage, so it cannot start a new record at stage ") +
               std::to_string(std::max(2, request.stages.first));
    }
    if (request.cardsGiven && lacks("--cards")) return std::string("the game does not take --cards");
    if (request.ads && lacks("--ads")) return std::string("the game does not take --ads");
    return std::nullopt;
}

std::vector<PlannedRun> RunPlan::Make(const BalanceRequest& request, const std::string& game,
                                      const std::set<std::string>& gameOptions, const std::vector<int>& seeds,
                                      const std::filesystem::path& folder) {
    auto takes = [&](const char* option) { return gameOptions.count(option) > 0; };
    std::vector<PlannedRun> runs;
    const std::size_t count = request.RunCount();
    runs.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        PlannedRun run;
        run.index = i;
        // Whole-number division groups the runs by stage: from stage 3 with 2 runs each, runs 0
        // and 1 play stage 3, runs 2 and 3 stage 4.
        run.stage = request.Campaign() ? 0 : request.stages.first + static_cast<int>(i / static_cast<std::size_t>(request.runs));
        // Throws std::out_of_range when there are fewer seeds than runs.
        run.seed = seeds.at(i);
        run.dataDir = folder / ("run-" + std::to_string(i));
        run.command = {game, "--headless", "--data-dir", run.dataDir.string(), "--seed", std::to_string(run.seed)};
        auto add = [&run](const char* option, const std::string& value) {
            run.command.push_back(option);
            run.command.push_back(value);
        };
        if (request.Campaign()) {
            add("--stages", std::to_string(request.Attempts()));
            add("--upgrades", "greedy");
        } else {
            // Left out when the game lacks it, which Refusal lets through only if no stage above 1
            // is asked for.
            if (takes("--start-stage")) add("--start-stage", std::to_string(run.stage));
            if (takes("--stages")) add("--stages", "1");
            if (takes("--upgrades")) add("--upgrades", "none");
        }
        if (takes("--cards")) add("--cards", request.cards);
        if (request.ads) add("--ads", *request.ads);
        runs.push_back(std::move(run));
    }
    return runs;
}

}  // namespace Tarvix::App::Balance
