/*
 * Writes a finished stage as one JSON object on a single line, with the totals first and the
 * figures for each skill after them.
 */
#include "app/autoplay/StageResult.h"

#include <nlohmann/json.hpp>

namespace Tarvix::App {

std::string StageResult::Json() const {
    // Keys in the order the line is documented in, not sorted.
    nlohmann::ordered_json line;
    line["stage"] = stage;
    line["seed"] = seed;
    line["result"] = won ? "win" : "lose";
    line["destroyed"] = destroyed;
    line["segments"] = segments;
    line["gold"] = gold;
    line["gold_earned"] = goldEarned;
    line["energy"] = energy;
    line["level"] = level;
    // Whole milliseconds: the frames are what is exact.
    line["sim_seconds"] = static_cast<double>(static_cast<long long>(simSeconds * 1000.0 + 0.5)) / 1000.0;
    line["frames"] = frames;
    // Starting from an explicit object makes a stage without damage print {} and not null.
    nlohmann::ordered_json dealt = nlohmann::ordered_json::object();
    for (const DamageMeter::Line& skill : damage) dealt[skill.skillName] = skill.damage;
    line["damage"] = std::move(dealt);
    line["kills"] = kills;
    nlohmann::ordered_json report = nlohmann::ordered_json::object();
    for (const DamageMeter::Line& skill : damage)
        report[skill.skillName] = {{"damage", skill.damage}, {"crits", skill.crits}, {"critDamage", skill.critDamage},
                                   {"kills", skill.kills}};
    line["report"] = std::move(report);
    if (practice) line["practice"] = true;
    // dump() throws if a skill name is not valid UTF-8.
    return line.dump();
}

}  // namespace Tarvix::App
