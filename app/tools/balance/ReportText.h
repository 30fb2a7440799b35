#pragma once

#include <ostream>

#include "app/tools/balance/BalanceReport.h"

namespace Tarvix::App::Balance {

// The report as aligned tables for the terminal: one row per stage with its attempts, win rate and
// medians, then each skill's share of every stage's damage.
class ReportText {
public:
    static void Write(const BalanceReport& report, std::ostream& out);
};

}  // namespace Tarvix::App::Balance
