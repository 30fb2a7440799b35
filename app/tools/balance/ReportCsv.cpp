/*
 * Turns a balance report into comma-separated text. Write puts out the header first and then walks
 * the report's stage range, and WriteRow passes each cell through Cell, so quoting happens in one
 * place and callers hand over raw text. The header and the rows are built separately but must stay
 * in step: a column added, moved or dropped in one needs the same change at the same place in the
 * other.
 */
#include "app/tools/balance/ReportCsv.h"

#include <vector>

#include "app/tools/balance/NumberText.h"

namespace Tarvix::App::Balance {

namespace {

void WriteRow(std::ostream& out, const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) out << (i > 0 ? "," : "") << ReportCsv::Cell(cells[i]);
    out << '\n';
}

// Scales a fraction to a percentage, 0.125 to 12.5, and passes a missing value on as missing, so
// that it does not turn into a 0.
std::optional<double> Percent(std::optional<double> fraction) {
    if (!fraction) return std::nullopt;
    return *fraction * 100;
}

}  // namespace

std::string ReportCsv::Cell(const std::string& text) {
    // Line breaks count as well, since a bare one would end the row early. The text say "hi", ok
    // comes out as "say ""hi"", ok".
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

void ReportCsv::Write(const BalanceReport& report, std::ostream& out) {
    std::vector<std::string> header{"stage",
                                    "runs",
                                    "attempts",
                                    "wins",
                                    "losses",
                                    "out_of_time",
                                    "win_rate_percent",
                                    "median_seconds",
                                    "median_seconds_win",
                                    "median_seconds_lose",
                                    "median_destroyed",
                                    "median_segments",
                                    "median_gold_earned",
                                    "median_gold_held",
                                    "median_level",
                                    "damage_total"};
    // All damage columns come before all share columns, and the two skill loops further down fill
    // them in the same order. With 2 skills a row has 16 + 2 + 2 = 20 cells.
    for (const std::string& skill : report.Skills()) header.push_back("damage: " + skill);
    for (const std::string& skill : report.Skills()) header.push_back("share %: " + skill);
    WriteRow(out, header);

    for (int stage = report.Stages().first; stage <= report.Stages().last; ++stage) {
        const StageTally& tally = report.Stage(stage);
        using Result = StageLine::Result;
        // One cell per fixed header, in the header's order; out_of_time is filled from
        // Unfinished() and median_gold_held from MedianGold().
        std::vector<std::string> row{std::to_string(stage),
                                     std::to_string(tally.Runs()),
                                     std::to_string(tally.Attempts()),
                                     std::to_string(tally.Wins()),
                                     std::to_string(tally.Losses()),
                                     std::to_string(tally.Unfinished()),
                                     NumberText::Shortest(Percent(tally.WinRate())),
                                     NumberText::Shortest(tally.MedianSeconds()),
                                     NumberText::Shortest(tally.MedianSecondsOf(Result::Win)),
                                     NumberText::Shortest(tally.MedianSecondsOf(Result::Lose)),
                                     NumberText::Shortest(tally.MedianDestroyed()),
                                     NumberText::Shortest(tally.MedianSegments()),
                                     NumberText::Shortest(tally.MedianGoldEarned()),
                                     NumberText::Shortest(tally.MedianGold()),
                                     NumberText::Shortest(tally.MedianLevel()),
                                     NumberText::Shortest(tally.TotalDamage())};
        for (const std::string& skill : report.Skills()) row.push_back(NumberText::Shortest(tally.Damage(skill)));
        for (const std::string& skill : report.Skills())
            row.push_back(NumberText::Shortest(Percent(tally.DamageShare(skill))));
        WriteRow(out, row);
    }
}

}  // namespace Tarvix::App::Balance
