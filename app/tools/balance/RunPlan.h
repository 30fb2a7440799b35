#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/tools/balance/BalanceRequest.h"

namespace Tarvix::App::Balance {

// One game to run: which stage it plays (0 for a campaign from stage 1), its start seed, its data folder and
// the command that starts it.
struct PlannedRun {
    std::size_t index = 0;
    int stage = 0;
    int seed = 0;
    std::filesystem::path dataDir;
    std::vector<std::string> command;
};

// The runs of a balance request. Without upgrades every stage S of A..B is played N times, each run from a
// new record that starts at stage S; run i is stage A + i / N. With greedy upgrades the N runs are campaigns
// from a new record at stage 1. Run i starts on seeds[i].
class RunPlan {
public:
    // Why the game, whose options are `gameOptions`, cannot play what is asked; nothing when it can.
    static std::optional<std::string> Refusal(const BalanceRequest& request, const std::set<std::string>& gameOptions);

    // The runs, with their data folders `folder`/run-<i>; `seeds` holds one per run.
    static std::vector<PlannedRun> Make(const BalanceRequest& request, const std::string& game,
                                        const std::set<std::string>& gameOptions, const std::vector<int>& seeds,
                                        const std::filesystem::path& folder);
};

}  // namespace Tarvix::App::Balance
