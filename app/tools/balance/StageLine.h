#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tarvix::App::Balance {

// One line the headless game prints for a finished stage, as the balance report reads it:
//   {"stage":S,"seed":N,"result":"win"|"lose","destroyed":D,"segments":K,"gold":G,"energy":E,"level":L,
//    "sim_seconds":T,"frames":F,"damage":{"<skill>":N,...},"kills":...}
// "stage", "result", "destroyed" and the stage time ("sim_seconds", or "seconds" as the one-stage game
// writes it) must be there; the other figures are read when present. Keys it does not know are skipped.
// "gold" is what the record holds after the stage; "gold_earned", when the game writes it, what the stage paid.
struct StageLine {
    enum class Result { Win, Lose, Unfinished };

    int stage = 0;
    std::optional<long long> seed;
    Result result = Result::Unfinished;
    double simSeconds = 0;
    double destroyed = 0;
    std::optional<double> segments;
    std::optional<double> gold;
    // What the stage paid: the game's own figure, or worked out from the gold held before (RunRecord).
    std::optional<double> goldEarned;
    std::optional<double> energy;
    std::optional<double> level;
    std::optional<double> frames;
    std::optional<double> kills;
    // Damage per skill in the order the line gives them (the content's order).
    std::vector<std::pair<std::string, double>> damage;

    // The line's figures, or nothing with the reason in `why`. "running" (the stage ran out of frames
    // before it was won or lost) reads as Unfinished.
    static std::optional<StageLine> Parse(std::string_view line, std::string& why);
};

}  // namespace Tarvix::App::Balance
