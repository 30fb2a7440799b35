#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/tools/balance/ChildResult.h"
#include "app/tools/balance/StageLine.h"
#include "app/tools/balance/StageRange.h"

namespace Tarvix::App::Balance {

// What one run printed, checked line by line as it comes, and whether the run counts.
// A run of one stage must print lines of that stage only; a campaign is done once it has won the last
// stage of the range and is stopped there. A run fails when it prints a line that is not a stage line,
// plays another stage than asked, ends without a stage line, or does not end by itself with exit code 0.
// What an attempt earned is the game's figure, or the gold it holds after the attempt less the gold held
// before, which is known while the run buys nothing.
class RunRecord {
public:
    // `stage` is the stage the run plays, or 0 for a campaign through `stages`. `startGold` is the gold of the
    // new record the run starts from; a run that `buys` upgrades spends gold between its stages.
    RunRecord(int stage, StageRange stages, std::optional<double> startGold = std::nullopt, bool buys = false)
        : stage_(stage), stages_(stages), heldGold_(startGold), buys_(buys) {}

    // Takes a line of the run's standard output; false when the run is to be stopped (done, or failed).
    bool Take(std::string_view line);
    // The run has ended so.
    void End(const ChildResult& result, double limitSeconds);

    bool Failed() const { return !failure_.empty(); }
    // Why it failed: "printed a line that is not a stage line (not a JSON object): ..." and the like.
    const std::string& Failure() const { return failure_; }
    const std::vector<StageLine>& Lines() const { return lines_; }

private:
    int stage_;
    StageRange stages_;
    bool done_ = false;
    // The gold held before the next attempt, while it is known.
    std::optional<double> heldGold_;
    bool buys_;
    std::vector<StageLine> lines_;
    std::string failure_;
};

}  // namespace Tarvix::App::Balance
