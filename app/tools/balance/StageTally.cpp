/*
 * Collects the attempts at one stage and works out rates, medians and damage shares when asked.
 * Add spreads each line over separate lists, one per figure, and the queries read those lists
 * without changing them, so lines may be added between queries.
 */
#include "app/tools/balance/StageTally.h"

#include <algorithm>

#include "app/tools/balance/Median.h"

namespace Tarvix::App::Balance {

void StageTally::Add(const StageLine& line, std::size_t run) {
    // Results and seconds are pushed for every line, so the same index in both means the same
    // attempt; the median times below rely on that. The optional lists can be shorter and must not
    // be indexed alongside them.
    results_.push_back(line.result);
    seconds_.push_back(line.simSeconds);
    destroyed_.push_back(line.destroyed);
    if (line.segments) segments_.push_back(*line.segments);
    if (line.gold) gold_.push_back(*line.gold);
    if (line.goldEarned) goldEarned_.push_back(*line.goldEarned);
    if (line.level) level_.push_back(*line.level);
    for (const auto& [skill, amount] : line.damage) {
        damage_[skill] += amount;
        totalDamage_ += amount;
    }
    // A set, so a run that tries the stage twice adds two attempts but one run.
    runs_.insert(run);
}

int StageTally::Count(StageLine::Result result) const {
    return static_cast<int>(std::count(results_.begin(), results_.end(), result));
}

std::optional<double> StageTally::WinRate() const {
    // Avoids dividing by zero; 3 wins in 4 attempts give 0.75.
    if (results_.empty()) return std::nullopt;
    return static_cast<double>(Wins()) / static_cast<double>(Attempts());
}

std::optional<double> StageTally::MedianSeconds() const {
    std::vector<double> finished;
    for (std::size_t i = 0; i < results_.size(); ++i)
        if (results_[i] != StageLine::Result::Unfinished) finished.push_back(seconds_[i]);
    return Median(std::move(finished));
}

std::optional<double> StageTally::MedianSecondsOf(StageLine::Result result) const {
    std::vector<double> matching;
    for (std::size_t i = 0; i < results_.size(); ++i)
        if (results_[i] == result) matching.push_back(seconds_[i]);
    return Median(std::move(matching));
}

std::optional<double> StageTally::MedianDestroyed() const { return Median(destroyed_); }
std::optional<double> StageTally::MedianSegments() const { return Median(segments_); }
std::optional<double> StageTally::MedianGold() const { return Median(gold_); }
std::optional<double> StageTally::MedianGoldEarned() const { return Median(goldEarned_); }
std::optional<double> StageTally::MedianLevel() const { return Median(level_); }

double StageTally::Damage(const std::string& skill) const {
    auto it = damage_.find(skill);
    return it == damage_.end() ? 0 : it->second;
}

std::optional<double> StageTally::DamageShare(const std::string& skill) const {
    // With damage dealt, a skill that never appeared gets a share of 0, not nothing; 30 out of 120
    // gives 0.25.
    if (totalDamage_ <= 0) return std::nullopt;
    return Damage(skill) / totalDamage_;
}

}  // namespace Tarvix::App::Balance
