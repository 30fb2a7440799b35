/*
 * Keeps a progress bar on the last line of a terminal and prints messages and a closing summary
 * around it. Update stores the counts and redraws at a limited rate, while Message clears the bar,
 * writes its line and draws the bar again below. Without a terminal no bar is drawn, but messages
 * and the summary still appear.
 */
#include "app/tools/balance/ProgressLine.h"

#include "app/tools/balance/NumberText.h"

namespace Tarvix::App::Balance {

namespace {
constexpr std::size_t BAR_WIDTH = 30;
// A redraw after a change, and one to move the clock on; a slow terminal is not flooded by quick runs.
constexpr std::chrono::milliseconds REDRAW_CHANGED{50};
constexpr std::chrono::milliseconds REDRAW{250};
// Back to the line's start and clear it.
constexpr const char* CLEAR = "\r\033[K";
}  // namespace

ProgressLine::ProgressLine(std::ostream& err, bool terminal, std::size_t total)
    : err_(err), terminal_(terminal), total_(total), start_(std::chrono::steady_clock::now()) {}

std::string ProgressLine::Bar(std::size_t done, std::size_t total, std::size_t failed, double seconds) {
    // Whole-number division rounds down: 7 of 20 runs fill 10 of 30 places. An empty total shows a
    // full bar. `done` must not exceed `total`, or the count of dots would wrap around.
    const std::size_t filled = total == 0 ? BAR_WIDTH : BAR_WIDTH * done / total;
    std::string bar = "balance [" + std::string(filled, '#') + std::string(BAR_WIDTH - filled, '.') + "]  " +
                      std::to_string(done) + "/" + std::to_string(total) + " runs";
    if (failed > 0) bar += "  " + std::to_string(failed) + " failed";
    return bar + "  " + NumberText::Fixed(seconds, 0) + " s";
}

void ProgressLine::Draw() {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    err_ << CLEAR << Bar(done_, total_, failed_, seconds) << std::flush;
    drawn_ = true;
    lastDraw_ = std::chrono::steady_clock::now();
}

void ProgressLine::Update(std::size_t done, std::size_t failed) {
    // Compared before the counts are overwritten, since a change allows the shorter redraw
    // interval.
    const bool changed = done != done_ || failed != failed_;
    done_ = done;
    failed_ = failed;
    // A skipped redraw loses nothing: the stored counts appear with the next one.
    if (terminal_ && std::chrono::steady_clock::now() - lastDraw_ >= (changed ? REDRAW_CHANGED : REDRAW)) Draw();
}

void ProgressLine::Message(const std::string& line) {
    if (terminal_ && drawn_) err_ << CLEAR;
    err_ << line << '\n';
    if (terminal_ && drawn_) Draw();
    else err_.flush();
}

void ProgressLine::Finish(std::size_t done, std::size_t failed) {
    if (terminal_ && drawn_) err_ << CLEAR;
    // With the bar marked as gone, a later Message neither clears a line nor draws the bar again.
    drawn_ = false;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    err_ << "balance: " << done << (done == 1 ? " run" : " runs") << " in " << NumberText::Fixed(seconds, 1) << " s";
    if (failed > 0) err_ << ", " << failed << " failed";
    err_ << '\n' << std::flush;
}

}  // namespace Tarvix::App::Balance
