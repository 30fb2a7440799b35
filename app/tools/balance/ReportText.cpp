/*
 * Prints the report as two tables that run in opposite directions: stages are the rows of the
 * first and the columns of the second, whose rows are the skills. The first table gains a column
 * only when some stage has unfinished attempts, and the second is replaced by a short note when
 * the report knows no skills. Rows are collected in a TextTable before it is written.
 */
#include "app/tools/balance/ReportText.h"

#include <string>
#include <vector>

#include "app/tools/balance/NumberText.h"
#include "app/tools/balance/TextTable.h"

namespace Tarvix::App::Balance {

namespace {

bool AnyUnfinished(const BalanceReport& report) {
    for (int stage = report.Stages().first; stage <= report.Stages().last; ++stage)
        if (report.Stage(stage).Unfinished() > 0) return true;
    return false;
}

// A missing share shows as a dash, to keep it apart from a real 0%; 0.25 becomes 25%.
std::string Share(std::optional<double> fraction) {
    return fraction ? NumberText::Fixed(*fraction * 100, 0) + "%" : "-";
}

}  // namespace

void ReportText::Write(const BalanceReport& report, std::ostream& out) {
    const StageRange& stages = report.Stages();
    // Decided once for the whole table, because the header and every row must agree on the
    // optional column: 9 cells without it, 10 with it.
    const bool unfinished = AnyUnfinished(report);

    std::vector<std::string> headers{"stage", "runs", "attempts", "wins", "win rate"};
    if (unfinished) headers.push_back("out of time");
    headers.insert(headers.end(), {"time (s)", "destroyed", "gold", "level"});
    TextTable table(headers);
    for (int stage = stages.first; stage <= stages.last; ++stage) {
        const StageTally& tally = report.Stage(stage);
        std::vector<std::string> row{std::to_string(stage), std::to_string(tally.Runs()), std::to_string(tally.Attempts()),
                                     std::to_string(tally.Wins()), NumberText::Percent(tally.WinRate())};
        if (unfinished) row.push_back(std::to_string(tally.Unfinished()));
        // Same order as the four headers added last; gold is the median earned, not the median
        // held.
        row.insert(row.end(), {NumberText::Fixed(tally.MedianSeconds(), 1), NumberText::Compact(tally.MedianDestroyed()),
                               NumberText::Compact(tally.MedianGoldEarned()), NumberText::Compact(tally.MedianLevel())});
        table.AddRow(std::move(row));
    }
    table.Write(out);
    out << "time, destroyed, gold, level: medians over the stage's attempts (time: simulated seconds of the attempts "
           "won or lost; gold: earned in the attempt)\n";

    if (report.Skills().empty()) {
        out << "\nno damage figures in the stage lines\n";
        return;
    }
    out << "\ndamage share per skill (% of the stage's damage)\n";
    std::vector<std::string> stageHeaders{"skill"};
    for (int stage = stages.first; stage <= stages.last; ++stage) stageHeaders.push_back(std::to_string(stage));
    TextTable shares(stageHeaders);
    for (const std::string& skill : report.Skills()) {
        std::vector<std::string> row{skill};
        // The stages are walked in the header's order, so each share lands under its own stage
        // number.
        for (int stage = stages.first; stage <= stages.last; ++stage) row.push_back(Share(report.Stage(stage).DamageShare(skill)));
        shares.AddRow(std::move(row));
    }
    shares.Write(out);
}

}  // namespace Tarvix::App::Balance
