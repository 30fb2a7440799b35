#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tarvix/Player/Damage/Model/DamageResult.h"

namespace Tarvix::Player::Damage::Model {

// What each skill did in one stage: the damage it took off the serpent's health (what went below 0 is not
// counted: it was never there to take), how much of that came from critical hits and in how many of them, and
// the segments its hits finished. A hit is put down to its source from the moment it is handed to a target
// (HitLanding) until it has landed (HitLanded); what a target's health reports in between is that hit's. A hit may
// land inside another (a kill that sets off a second hit), so the hits landing now are kept as a stack.
//
// Counting only reads the results and never draws from the generator, so a stage plays the same with or without
// a report being kept.
class DamageReport {
public:
    struct Line {
        std::string skillName;
        std::int64_t damage = 0;
        // Critical hits that took health, and the health they took.
        int crits = 0;
        std::int64_t critDamage = 0;
        int kills = 0;

        // Critical damage over all damage, 0 when nothing was dealt.
        double CritShare() const { return damage > 0 ? static_cast<double>(critDamage) / static_cast<double>(damage) : 0.0; }
        bool operator==(const Line&) const = default;
    };

    // A skill known to the report: the identity its hits carry (DamageResult::Source) and its name.
    struct Skill {
        const void* source = nullptr;
        std::string name;
    };

    DamageReport() = default;
    // `skills` in the order the lines are reported.
    explicit DamageReport(const std::vector<Skill>& skills);

    // Every skill back to nothing dealt and nothing finished, for the next stage.
    void Reset();

    void HitLanding(const DamageResult& hit);
    void HitLanded();
    // A target's health fell by `amount` and now stands at `healthAfter` (negative when the hit went past 0).
    void HealthTaken(int amount, int healthAfter);
    // A target's health reached 0.
    void TargetFinished();

    // One line per skill, in skill order.
    const std::vector<Line>& Lines() const { return lines_; }
    int Kills() const;
    std::int64_t TotalDamage() const;
    // The line of a skill by its name; null for a name the report does not know.
    const Line* Find(const std::string& skillName) const;

private:
    struct Landing {
        int line = -1;
        bool critical = false;
    };
    int LineOf(const void* source) const;

    std::vector<const void*> sources_;
    std::vector<Line> lines_;
    std::vector<Landing> landing_;
};

}  // namespace Tarvix::Player::Damage::Model
