#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/tools/balance/StageRange.h"

namespace Tarvix::App::Balance {

// What `tarvix-tools balance` was asked for.
struct BalanceRequest {
    static constexpr int MOST_STAGES = 1000;
    static constexpr int MOST_RUNS = 10000;
    static constexpr int DEFAULT_TIMEOUT_SECONDS = 60;
    static constexpr int DEFAULT_ATTEMPTS_PER_STAGE = 5;
    static constexpr int MOST_ATTEMPTS = 1000000;

    StageRange stages;
    int runs = 0;
    // Greedy buys upgrades with the gold of the stages before, so its runs are campaigns from stage 1.
    bool greedyUpgrades = false;
    std::string cards = "random";
    bool cardsGiven = false;
    std::optional<std::string> ads;
    int jobs = 1;
    int seed = 1;
    std::optional<std::string> csv;
    std::optional<std::string> svg;
    // Most stage attempts of one campaign; 0 for the default, DEFAULT_ATTEMPTS_PER_STAGE per stage up to B.
    int attempts = 0;
    int timeoutSeconds = DEFAULT_TIMEOUT_SECONDS;
    std::optional<std::string> game;

    bool Campaign() const { return greedyUpgrades; }
    int Attempts() const {
        if (attempts > 0) return attempts;
        return static_cast<int>(std::min<long long>(MOST_ATTEMPTS, 1LL * DEFAULT_ATTEMPTS_PER_STAGE * stages.last));
    }
    // The runs to make: N per stage, or N campaigns.
    std::size_t RunCount() const;

    // The request of `args` (the arguments after "balance"); nothing with the reason in `problem`. `cores`
    // is the default of --jobs.
    static std::optional<BalanceRequest> Parse(const std::vector<std::string>& args, int cores, std::string& problem);
};

}  // namespace Tarvix::App::Balance
