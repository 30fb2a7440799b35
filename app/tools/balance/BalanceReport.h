#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/tools/balance/StageLine.h"
#include "app/tools/balance/StageRange.h"
#include "app/tools/balance/StageTally.h"

namespace Tarvix::App::Balance {

// The attempts of every run, sorted by stage: what the table, the CSV file and the chart are made from.
class BalanceReport {
public:
    explicit BalanceReport(StageRange stages);

    // An attempt of run `run`; one outside the stages is left out. Runs are added in their order, so that
    // the skills come in the same order however the runs finished.
    void Add(const StageLine& line, std::size_t run);

    const StageRange& Stages() const { return stages_; }
    const StageTally& Stage(int stage) const { return tallies_.at(static_cast<std::size_t>(stage - stages_.first)); }
    // Every skill named in a damage figure, in the order they first came.
    const std::vector<std::string>& Skills() const { return skills_; }

private:
    StageRange stages_;
    std::vector<StageTally> tallies_;
    std::vector<std::string> skills_;
};

}  // namespace Tarvix::App::Balance
