/*
 * Draws the report as one SVG picture, written straight to the stream from back to front:
 * background, titles, legend, axes, bars, then the time line with its points. Write first scans
 * the stages for the longest median time, since the right axis and the line share the scale made
 * from it. Lambdas map stages, rates and seconds to picture coordinates, and the helpers Text and
 * Line put out the elements. Later elements cover earlier ones, so the order of the groups
 * matters.
 */
#include "app/tools/balance/ReportSvg.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "app/tools/balance/NumberText.h"

namespace Tarvix::App::Balance {

namespace {

// The plot area inside the picture.
constexpr double LEFT = 80;
constexpr double RIGHT = ReportSvg::WIDTH - 90;
constexpr double TOP = 100;
// SVG's y grows downwards, so BOTTOM is the larger number: the plot spans x from 80 to 870 and y
// from 100 to 470.
constexpr double BOTTOM = ReportSvg::HEIGHT - 70;
// A blue and a vermilion that colour-blind readers tell apart.
constexpr const char* WIN_COLOUR = "#0072B2";
constexpr const char* TIME_COLOUR = "#D55E00";
constexpr const char* FONT = "font-family=\"DejaVu Sans, Verdana, sans-serif\"";
// Labels under at most this many stages; with more, every n-th stage is labelled.
constexpr int MOST_STAGE_LABELS = 25;

// Coordinates go out with one decimal.
std::string At(double value) { return NumberText::Fixed(value, 1); }

// A scale from 0 whose step is 1, 2, 2.5 or 5 times a power of ten, with four to eight steps up to `highest`.
struct Scale {
    // The defaults make an axis from 0 to 1, used when there is no time to scale by; Top() is then
    // still above 0 and can be divided by.
    double step = 0.25;
    int steps = 4;
    double Top() const { return step * steps; }

    static Scale For(double highest) {
        // Written as a negation so that NaN is caught along with 0 and negative values, none of
        // which have a usable logarithm.
        if (!(highest > 0)) return Scale{};
        // The power of ten at or below a quarter of the highest value, so that the smallest step
        // tried gives at least four steps. For 90 it is 10: step 10 would need 9 steps, which is
        // too many, and step 20 needs 5, so the axis ends at 100.
        const double magnitude = std::pow(10.0, std::floor(std::log10(highest / 4)));
        for (double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
            const double step = factor * magnitude;
            // The small amount taken off keeps a quotient that rounding left just above a whole
            // number from adding an empty step.
            const int steps = std::max(4, static_cast<int>(std::ceil(highest / step - 1e-9)));
            if (steps <= 8) return Scale{step, steps};
        }
        return Scale{10 * magnitude, static_cast<int>(std::ceil(highest / (10 * magnitude)))};
    }

    // The tick label of step `i` with no more decimals than the step has.
    std::string Label(int i) const {
        int decimals = 0;
        // Adds decimals until the step, scaled by that power of ten, is whole within a tolerance:
        // 20 needs none, 2.5 one and 0.25 two. The limit of six ends the search for a step that
        // never gets there.
        while (decimals < 6 && std::abs(std::round(step * std::pow(10.0, decimals)) - step * std::pow(10.0, decimals)) > 1e-6)
            ++decimals;
        return NumberText::Fixed(step * i, decimals);
    }
};

// Escapes `text` itself, so callers pass it raw; escaping it beforehand would show the entities.
// `extra` goes into the tag unchanged and must already be well-formed attributes.
void Text(std::ostream& out, double x, double y, const std::string& anchor, int size, const std::string& text,
          const std::string& extra = "") {
    out << "  <text x=\"" << At(x) << "\" y=\"" << At(y) << "\" text-anchor=\"" << anchor << "\" font-size=\"" << size
        << "\" " << FONT << (extra.empty() ? "" : " " + extra) << ">" << ReportSvg::Escaped(text) << "</text>\n";
}

void Line(std::ostream& out, double x1, double y1, double x2, double y2, const std::string& stroke, double width) {
    out << "  <line x1=\"" << At(x1) << "\" y1=\"" << At(y1) << "\" x2=\"" << At(x2) << "\" y2=\"" << At(y2)
        << "\" stroke=\"" << stroke << "\" stroke-width=\"" << At(width) << "\"/>\n";
}

}  // namespace

std::string ReportSvg::Escaped(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&apos;"; break;
            // The cast matters where char is signed: the bytes of a UTF-8 letter would be negative
            // there, fall below 0x20 and turn into question marks.
            default:
                // XML 1.0 takes no control characters but tab, line feed and carriage return.
                escaped += static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r' ? '?' : c;
        }
    }
    return escaped;
}

void ReportSvg::Write(const BalanceReport& report, const std::string& title, const std::string& subtitle,
                      std::ostream& out) {
    const StageRange& stages = report.Stages();
    const int count = stages.Count();
    // Each stage gets an equal slice of the plot's width and is drawn at its middle. Ten stages
    // give slices of 79, with the first centre at 80 + 39.5 = 119.5.
    const double band = (RIGHT - LEFT) / count;
    auto centre = [&](int stage) { return LEFT + band * (stage - stages.first + 0.5); };
    double longest = 0;
    bool anyAttempt = false;
    for (int stage = stages.first; stage <= stages.last; ++stage) {
        // A stage without a median counts as 0 here, which cannot raise the maximum; if no stage
        // has one, the scale falls back to its defaults.
        longest = std::max(longest, report.Stage(stage).MedianSeconds().value_or(0));
        anyAttempt = anyAttempt || report.Stage(stage).Attempts() > 0;
    }
    const Scale time = Scale::For(longest);
    // Both mappings subtract from BOTTOM because y grows downwards: a win rate of 0.5 lies at 470
    // - 370 * 0.5 = 285.
    auto rateY = [](double fraction) { return BOTTOM - (BOTTOM - TOP) * fraction; };
    auto timeY = [&](double seconds) { return BOTTOM - (BOTTOM - TOP) * seconds / time.Top(); };

    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << WIDTH << "\" height=\"" << HEIGHT << "\" viewBox=\"0 0 "
        << WIDTH << " " << HEIGHT << "\">\n"
        << "  <title>" << Escaped(title) << "</title>\n"
        << "  <rect x=\"0\" y=\"0\" width=\"" << WIDTH << "\" height=\"" << HEIGHT << "\" fill=\"#ffffff\"/>\n";
    Text(out, WIDTH / 2.0, 34, "middle", 20, title, "font-weight=\"bold\"");
    Text(out, WIDTH / 2.0, 58, "middle", 12, subtitle, "fill=\"#444444\"");

    // The legend, centred under the subtitle.
    const double legend = WIDTH / 2.0 - 250;
    out << "  <g class=\"legend\">\n";
    out << "  <rect x=\"" << At(legend) << "\" y=\"72\" width=\"16\" height=\"12\" fill=\"" << WIN_COLOUR << "\"/>\n";
    Text(out, legend + 22, 83, "start", 13, "win rate (%), left axis");
    Line(out, legend + 230, 78, legend + 254, 78, TIME_COLOUR, 2.5);
    out << "  <circle cx=\"" << At(legend + 242) << "\" cy=\"78\" r=\"4\" fill=\"" << TIME_COLOUR << "\"/>\n";
    Text(out, legend + 262, 83, "start", 13, "median stage time (s), right axis");
    out << "  </g>\n";

    // Grid and the left axis: win rate from 0 to 100 %.
    out << "  <g class=\"win-rate-axis\">\n";
    for (int percent = 0; percent <= 100; percent += 20) {
        const double y = rateY(percent / 100.0);
        // No grid line at 0, where the stage axis is drawn later.
        if (percent > 0) Line(out, LEFT, y, RIGHT, y, "#e3e3e3", 1);
        Line(out, LEFT - 6, y, LEFT, y, "#333333", 1);
        Text(out, LEFT - 10, y + 4, "end", 12, std::to_string(percent));
    }
    Line(out, LEFT, TOP, LEFT, BOTTOM, "#333333", 1);
    // The rotation turns about the text's own anchor point, so its coordinates must match the x
    // and y passed here, or the label swings away from the axis.
    Text(out, 28, (TOP + BOTTOM) / 2, "middle", 13, "win rate (%)",
         "fill=\"" + std::string(WIN_COLOUR) + "\" transform=\"rotate(-90 28 " + At((TOP + BOTTOM) / 2) + ")\"");
    out << "  </g>\n";

    // The right axis: median stage time in simulated seconds.
    out << "  <g class=\"time-axis\">\n";
    for (int i = 0; i <= time.steps; ++i) {
        const double y = timeY(time.step * i);
        Line(out, RIGHT, y, RIGHT + 6, y, "#333333", 1);
        Text(out, RIGHT + 10, y + 4, "start", 12, time.Label(i));
    }
    Line(out, RIGHT, TOP, RIGHT, BOTTOM, "#333333", 1);
    const double timeLabelX = WIDTH - 24;
    Text(out, timeLabelX, (TOP + BOTTOM) / 2, "middle", 13, "median stage time (s)",
         "fill=\"" + std::string(TIME_COLOUR) + "\" transform=\"rotate(90 " + At(timeLabelX) + " " +
             At((TOP + BOTTOM) / 2) + ")\"");
    out << "  </g>\n";

    // The stage axis.
    out << "  <g class=\"stage-axis\">\n";
    Line(out, LEFT, BOTTOM, RIGHT, BOTTOM, "#333333", 1);
    // Division rounded up: 25 stages give 1 and label every stage, while 60 give 84 / 25 = 3 and
    // label the 1st, 4th, 7th and so on, 20 in all. Ticks are thinned out with the labels.
    const int every = (count + MOST_STAGE_LABELS - 1) / MOST_STAGE_LABELS;
    for (int stage = stages.first; stage <= stages.last; ++stage) {
        if ((stage - stages.first) % every != 0) continue;
        Line(out, centre(stage), BOTTOM, centre(stage), BOTTOM + 6, "#333333", 1);
        Text(out, centre(stage), BOTTOM + 20, "middle", 12, std::to_string(stage));
    }
    Text(out, (LEFT + RIGHT) / 2, HEIGHT - 22, "middle", 13, "stage");
    out << "  </g>\n";

    // Win rate bars.
    out << "  <g class=\"win-rate\" fill=\"" << WIN_COLOUR << "\" fill-opacity=\"0.85\">\n";
    for (int stage = stages.first; stage <= stages.last; ++stage) {
        const StageTally& tally = report.Stage(stage);
        // A stage without a win rate gets no bar, whereas a rate of 0 still puts out a bar of no
        // height.
        if (!tally.WinRate()) continue;
        const double top = rateY(*tally.WinRate());
        // The bar covers the middle 60 % of its slice, which leaves a gap of 40 % between
        // neighbours.
        out << "  <rect x=\"" << At(centre(stage) - band * 0.3) << "\" y=\"" << At(top) << "\" width=\"" << At(band * 0.6)
            << "\" height=\"" << At(BOTTOM - top) << "\"><title>"
            << Escaped("stage " + std::to_string(stage) + ": win rate " + NumberText::Percent(tally.WinRate()) + " (" +
                       std::to_string(tally.Wins()) + " of " + std::to_string(tally.Attempts()) + " attempts)")
            << "</title></rect>\n";
    }
    out << "  </g>\n";

    // Median stage time: a line through the stages that have one, broken where a stage has none.
    std::string path;
    // True while the previous stage had a median. With medians for stages 1, 2 and 4 the path
    // reads M, L, M, so no line bridges stage 3.
    bool drawing = false;
    for (int stage = stages.first; stage <= stages.last; ++stage) {
        std::optional<double> seconds = report.Stage(stage).MedianSeconds();
        if (!seconds) {
            drawing = false;
            continue;
        }
        if (!path.empty()) path += ' ';
        path += drawing ? "L " : "M ";
        path += At(centre(stage));
        path += ' ';
        path += At(timeY(*seconds));
        drawing = true;
    }
    out << "  <g class=\"stage-time\" fill=\"" << TIME_COLOUR << "\">\n";
    if (!path.empty())
        out << "  <path d=\"" << path << "\" fill=\"none\" stroke=\"" << TIME_COLOUR
            << "\" stroke-width=\"2.5\" stroke-linejoin=\"round\"/>\n";
    // The points also show a stage whose neighbours have no median: its path piece is a lone move,
    // which draws no line.
    for (int stage = stages.first; stage <= stages.last; ++stage) {
        std::optional<double> seconds = report.Stage(stage).MedianSeconds();
        if (!seconds) continue;
        out << "  <circle cx=\"" << At(centre(stage)) << "\" cy=\"" << At(timeY(*seconds)) << "\" r=\"4\"><title>"
            << Escaped("stage " + std::to_string(stage) + ": median time " + NumberText::Fixed(seconds, 1) + " s")
            << "</title></circle>\n";
    }
    out << "  </g>\n";

    if (!anyAttempt) Text(out, (LEFT + RIGHT) / 2, (TOP + BOTTOM) / 2, "middle", 16, "no attempts to show", "fill=\"#888888\"");
    out << "</svg>\n";
}

}  // namespace Tarvix::App::Balance
