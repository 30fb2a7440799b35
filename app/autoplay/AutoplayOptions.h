#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Tarvix::App {

// How the autoplayer picks among the cards of a hand: the first one, one at random, or the one that raises the
// damage most (a new skill, then a higher level of one, then attack speed and the critical attributes).
enum class CardPolicy { First, Random, Best };
// What it does with rewarded videos: watches them to the end, starts them and closes them early, or never sees
// one (no video ever loads).
enum class AdsMode { Watch, Skip, None };
// Whether it spends gold between stages: never, or on the cheapest upgrade it can buy, again and again.
enum class UpgradePolicy { None, Greedy };

struct AutoplayOptions {
    CardPolicy cards = CardPolicy::Best;
    AdsMode ads = AdsMode::Watch;
    UpgradePolicy upgrades = UpgradePolicy::None;
    // The game speed to set in the settings window before the first stage (1 to 3).
    int speed = 1;
    // The seed of the autoplayer's own choices (random cards); never the game's generator.
    std::uint32_t seed = 1;

    static std::optional<CardPolicy> ParseCards(const std::string& text);
    static std::optional<AdsMode> ParseAds(const std::string& text);
    static std::optional<UpgradePolicy> ParseUpgrades(const std::string& text);
};

}  // namespace Tarvix::App
