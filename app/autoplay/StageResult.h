#pragma once

#include <string>
#include <vector>

#include "app/scenes/DamageMeter.h"

namespace Tarvix::App {

// One finished stage as the headless game reports it, once the player has left its end screen: the stage and its
// seed, won or lost, the segments destroyed (those the reward counted) out of those spawned, the record's gold
// and energy then, the gold the stage paid (its reward with the video bonus), the experience level reached, the
// game time and frames from the stage start to its end, and what each skill dealt and finished.
struct StageResult {
    int stage = 0;
    int seed = 0;
    bool won = false;
    int destroyed = 0;
    int segments = 0;
    int gold = 0;
    int goldEarned = 0;
    int energy = 0;
    int level = 0;
    double simSeconds = 0.0;
    int frames = 0;
    std::vector<DamageMeter::Line> damage;
    int kills = 0;
    // A practice stage: a road played from its code, paying and costing nothing.
    bool practice = false;

    // {"stage":S,"seed":N,"result":"win"|"lose","destroyed":D,"segments":K,"gold":G,"gold_earned":P,"energy":E,
    //  "level":L,"sim_seconds":T,"frames":F,"damage":{"<skill>":N,...},"kills":K,
    //  "report":{"<skill>":{"damage":N,"crits":C,"critDamage":X,"kills":K},...}} on one line, without the line
    // break; a practice stage adds "practice":true at the end.
    std::string Json() const;
};

}  // namespace Tarvix::App
