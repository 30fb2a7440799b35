#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/tools/balance/StageLine.h"

namespace Tarvix::App::Balance {

// What the attempts at one stage add up to: how often it was won, and the medians of its figures.
class StageTally {
public:
    // One attempt, made by run `run` (a run may make several attempts at a stage in a campaign).
    void Add(const StageLine& line, std::size_t run);

    int Attempts() const { return static_cast<int>(results_.size()); }
    int Wins() const { return Count(StageLine::Result::Win); }
    int Losses() const { return Count(StageLine::Result::Lose); }
    // Attempts that ran out of simulated time before they were won or lost.
    int Unfinished() const { return Count(StageLine::Result::Unfinished); }
    // The runs that made at least one attempt here.
    int Runs() const { return static_cast<int>(runs_.size()); }

    // Wins over attempts, 0 to 1; nothing without attempts.
    std::optional<double> WinRate() const;
    // The stage time of the attempts that were won or lost (an unfinished one says only when time ran out).
    std::optional<double> MedianSeconds() const;
    std::optional<double> MedianSecondsOf(StageLine::Result result) const;
    std::optional<double> MedianDestroyed() const;
    // The figures below are medians over the attempts whose line gives them.
    std::optional<double> MedianSegments() const;
    // Gold the record holds after the attempt, and gold the attempt earned.
    std::optional<double> MedianGold() const;
    std::optional<double> MedianGoldEarned() const;
    std::optional<double> MedianLevel() const;

    double TotalDamage() const { return totalDamage_; }
    double Damage(const std::string& skill) const;
    // The skill's part of all the damage dealt at this stage, 0 to 1; nothing when no damage was dealt.
    std::optional<double> DamageShare(const std::string& skill) const;

private:
    int Count(StageLine::Result result) const;

    std::vector<StageLine::Result> results_;
    std::vector<double> seconds_;
    std::vector<double> destroyed_;
    std::vector<double> segments_;
    std::vector<double> gold_;
    std::vector<double> goldEarned_;
    std::vector<double> level_;
    std::map<std::string, double> damage_;
    double totalDamage_ = 0;
    std::set<std::size_t> runs_;
};

}  // namespace Tarvix::App::Balance
