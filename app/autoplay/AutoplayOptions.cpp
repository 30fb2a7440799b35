/*
 * Turns the option words for cards, rewarded videos and upgrades into their enum values. Matching
 * is exact and case-sensitive, so "best" gives CardPolicy::Best while "Best" gives nullopt, which
 * leaves the caller to decide about a bad word.
 */
#include "app/autoplay/AutoplayOptions.h"

namespace Tarvix::App {

std::optional<CardPolicy> AutoplayOptions::ParseCards(const std::string& text) {
    if (text == "first") return CardPolicy::First;
    if (text == "random") return CardPolicy::Random;
    if (text == "best") return CardPolicy::Best;
    return std::nullopt;
}

std::optional<AdsMode> AutoplayOptions::ParseAds(const std::string& text) {
    if (text == "watch") return AdsMode::Watch;
    if (text == "skip") return AdsMode::Skip;
    if (text == "none") return AdsMode::None;
    return std::nullopt;
}

std::optional<UpgradePolicy> AutoplayOptions::ParseUpgrades(const std::string& text) {
    if (text == "none") return UpgradePolicy::None;
    if (text == "greedy") return UpgradePolicy::Greedy;
    return std::nullopt;
}

}  // namespace Tarvix::App
