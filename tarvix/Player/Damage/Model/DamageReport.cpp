/*
 * Books damage, critical hits and kills to the skill whose hit is landing. HitLanding pushes that
 * skill's line index on a stack, HealthTaken and TargetFinished book to the top entry, and
 * HitLanded pops it, so the two calls must be paired around each hit. sources_ and lines_ run in
 * parallel: an index found in one is used in the other.
 */
#include "tarvix/Player/Damage/Model/DamageReport.h"

#include <algorithm>

namespace Tarvix::Player::Damage::Model {

DamageReport::DamageReport(const std::vector<Skill>& skills) {
    for (const Skill& skill : skills) {
        sources_.push_back(skill.source);
        lines_.push_back(Line{skill.name});
    }
    // Deep enough for any chain of hits set off inside each other; a steady frame then never grows it.
    landing_.reserve(16);
}

void DamageReport::Reset() {
    // Keeps the name and zeroes the counts; the order stays, so indexes into sources_ still match.
    for (Line& line : lines_) line = Line{line.skillName};
    landing_.clear();
}

int DamageReport::LineOf(const void* source) const {
    for (std::size_t i = 0; i < sources_.size(); ++i)
        if (sources_[i] == source) return static_cast<int>(i);
    return -1;
}

// An unknown source is pushed as line -1 rather than skipped, so HitLanded still pops its own
// entry and the damage is not booked to an outer hit.
void DamageReport::HitLanding(const DamageResult& hit) { landing_.push_back({LineOf(hit.Source()), hit.IsCritical()}); }

void DamageReport::HitLanded() {
    if (!landing_.empty()) landing_.pop_back();
}

void DamageReport::HealthTaken(int amount, int healthAfter) {
    if (landing_.empty() || landing_.back().line < 0) return;
    // Takes off the overshoot below 0: an amount of 30 that leaves -10 counts as 20.
    const std::int64_t dealt = std::max<std::int64_t>(0, static_cast<std::int64_t>(amount) + std::min(0, healthAfter));
    // A critical hit that took no health must not raise the crit count.
    if (dealt == 0) return;
    Line& line = lines_[static_cast<std::size_t>(landing_.back().line)];
    line.damage += dealt;
    if (landing_.back().critical) {
        line.crits += 1;
        line.critDamage += dealt;
    }
}

void DamageReport::TargetFinished() {
    if (landing_.empty() || landing_.back().line < 0) return;
    lines_[static_cast<std::size_t>(landing_.back().line)].kills += 1;
}

int DamageReport::Kills() const {
    int kills = 0;
    for (const Line& line : lines_) kills += line.kills;
    return kills;
}

std::int64_t DamageReport::TotalDamage() const {
    std::int64_t total = 0;
    for (const Line& line : lines_) total += line.damage;
    return total;
}

const DamageReport::Line* DamageReport::Find(const std::string& skillName) const {
    for (const Line& line : lines_)
        if (line.skillName == skillName) return &line;
    return nullptr;
}

}  // namespace Tarvix::Player::Damage::Model
