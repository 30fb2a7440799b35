#pragma once

#include <filesystem>

namespace Tarvix::App {

// The prices and intervals of the meta game (economy/economy.json): the energy a stage costs, the energy cap,
// the energy each elapsed refill interval gives, the interval's length in minutes, how often (seconds of game
// time) the refill is checked, and the factor of the rewarded-video bonus on a stage's gold. A cost above the cap
// could never be paid, so it is refused. A broken one throws ContentError naming the file, the field and what is
// wrong. Passive upgrade prices live with the upgrades (upgrades/upgrades.json).
class EconomyAsset {
public:
    static constexpr const char* ASSET_FILE = "economy/economy.json";

    int energyCostToPlay = 5;
    int maxEnergy = 25;
    int regenerationRatePerMinute = 1;
    float timeIntervalInMinutes = 18.0f;
    float delayToCheckAgainSeconds = 60.0f;
    int rewardMultiplier = 5;

    static EconomyAsset Load(const std::filesystem::path& file);
    // From the assets folder.
    static EconomyAsset Create();
};

}  // namespace Tarvix::App
