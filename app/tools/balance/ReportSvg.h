#pragma once

#include <ostream>
#include <string>

#include "app/tools/balance/BalanceReport.h"

namespace Tarvix::App::Balance {

// The report as a chart in plain SVG: per stage a bar of the win rate on the left axis (0 to 100 %) and
// a line of the median stage time on the right axis (simulated seconds), with a title, axis ticks and
// labels and a legend. Each bar and point carries a tooltip with its figures.
class ReportSvg {
public:
    static constexpr int WIDTH = 960;
    static constexpr int HEIGHT = 540;

    static void Write(const BalanceReport& report, const std::string& title, const std::string& subtitle,
                      std::ostream& out);
    // Text made safe for XML content and attribute values.
    static std::string Escaped(const std::string& text);
};

}  // namespace Tarvix::App::Balance
