/*
 * Sorts attempts into one tally per stage and gathers the skill names met on the way.
 */
#include "app/tools/balance/BalanceReport.h"

#include <algorithm>

namespace Tarvix::App::Balance {

BalanceReport::BalanceReport(StageRange stages)
    : stages_(stages), tallies_(static_cast<std::size_t>(stages.Count())) {}

void BalanceReport::Add(const StageLine& line, std::size_t run) {
    if (!stages_.Contains(line.stage)) return;
    // The index is the distance from the first stage: with stages 5..9, stage 7 goes to tally 2.
    tallies_[static_cast<std::size_t>(line.stage - stages_.first)].Add(line, run);
    for (const auto& [skill, amount] : line.damage)
        if (std::find(skills_.begin(), skills_.end(), skill) == skills_.end()) skills_.push_back(skill);
}

}  // namespace Tarvix::App::Balance
