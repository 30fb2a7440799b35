/*
 * Collects the stage lines of one run and judges how the run ended. Take is called per line and
 * returns false once no more lines are wanted, either after a failure or when the campaign has won
 * its last stage. End then weighs the child's exit against what Take saw. The first failure is
 * kept, since both methods return early once there is one.
 */
#include "app/tools/balance/RunRecord.h"

namespace Tarvix::App::Balance {

namespace {

constexpr std::size_t EXCERPT = 120;

// A piece of the child's text fit for a message on the terminal.
std::string Excerpt(std::string_view text) {
    std::string out;
    // Unsigned, so that bytes of 0x80 and above pass through instead of counting as control
    // characters.
    for (unsigned char c : text.substr(0, EXCERPT)) out += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
    if (text.size() > EXCERPT) out += "...";
    return out;
}

// The last line the child wrote on its standard error, which usually says why it stopped.
std::string LastErrLine(const std::string& tail) {
    // Trailing line breaks are skipped first, or the last line would come out empty: a tail of
    // "a", "b" and two line feeds gives "b".
    std::size_t end = tail.find_last_not_of("\r\n");
    if (end == std::string::npos) return "";
    std::size_t newline = tail.find_last_of('\n', end);
    std::size_t begin = newline == std::string::npos ? 0 : newline + 1;
    return Excerpt(std::string_view(tail).substr(begin, end + 1 - begin));
}

}  // namespace

bool RunRecord::Take(std::string_view line) {
    if (Failed() || done_) return false;
    std::string why;
    std::optional<StageLine> stage = StageLine::Parse(line, why);
    if (!stage) {
        failure_ = "printed a line that is not a stage line (" + why + "): " + Excerpt(line);
        return false;
    }
    if (stage_ > 0 && stage->stage != stage_) {
        failure_ = "played stage " + std::to_string(stage->stage) + " instead of stage " + std::to_string(stage_);
        return false;
    }
    if (stage->stage > stages_.last) return true;  // past the range: not part of the report
    // Without a figure for the gold earned, it is the rise since the line before: 50 held and then
    // 120 gives 70. With buys_ set no amount is carried over, because spending would distort the
    // difference.
    if (!stage->goldEarned && stage->gold && heldGold_) stage->goldEarned = *stage->gold - *heldGold_;
    heldGold_ = buys_ ? std::nullopt : stage->gold;
    lines_.push_back(*stage);
    // Only a campaign, whose stage_ is 0, finishes this way; losing the last stage leaves it open
    // for another attempt.
    if (stage_ == 0 && stage->stage == stages_.last && stage->result == StageLine::Result::Win) done_ = true;
    return !done_;
}

void RunRecord::End(const ChildResult& result, double limitSeconds) {
    if (Failed()) return;
    // A child stopped after the campaign was done is the expected end, not a failure.
    if (done_ && result.end == ChildResult::End::Stopped) return;
    if (result.end == ChildResult::End::Exited && result.code == 0) {
        if (lines_.empty()) failure_ = "ended without a stage line";
    } else {
        failure_ = result.Describe(limitSeconds);
    }
    if (!Failed()) return;
    std::string last = LastErrLine(result.errTail);
    if (!last.empty()) failure_ += "; its last message: " + last;
}

}  // namespace Tarvix::App::Balance
