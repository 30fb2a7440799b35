#pragma once

#include <ostream>
#include <string>

#include "app/tools/balance/BalanceReport.h"

namespace Tarvix::App::Balance {

// The report as CSV: a header row, then one row per stage with the counts, the win rate, the medians
// and two columns per skill, its damage ("damage: <skill>") and its share of the stage's damage in percent
// ("share %: <skill>"). A figure without a value is an empty cell; numbers are written in their shortest
// exact form with a '.' for the point.
class ReportCsv {
public:
    static void Write(const BalanceReport& report, std::ostream& out);
    // A cell as CSV has it: quoted, with its quotes doubled, when it holds a comma, a quote or a line break.
    static std::string Cell(const std::string& text);
};

}  // namespace Tarvix::App::Balance
