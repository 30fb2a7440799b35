/*
 * Reads the economy settings from one JSON object into a plain EconomyAsset, checking every number
 * against its range as it is read. Create only picks the file in the assets folder and hands it to
 * Load.
 */
#include "app/content/EconomyAsset.h"

#include "app/content/AssetFile.h"
#include "app/content/AssetNode.h"
#include "app/content/AssetsFolder.h"

namespace Tarvix::App {

EconomyAsset EconomyAsset::Load(const std::filesystem::path& file) {
    AssetFile asset(file);
    AssetNode root = asset.Root();
    root.ExpectObject({"energyCostToPlay", "maxEnergy", "regenerationRatePerMinute", "timeIntervalInMinutes",
                       "delayToCheckAgainSeconds", "rewardMultiplier"});
    EconomyAsset loaded;
    loaded.maxEnergy = root.Field("maxEnergy").Int(1, 1000000);
    // The cap is read before the cost because it is the cost's upper bound: with a maxEnergy of
    // 25, a cost of 26 is refused.
    loaded.energyCostToPlay = root.Field("energyCostToPlay").Int(1, loaded.maxEnergy);
    loaded.regenerationRatePerMinute = root.Field("regenerationRatePerMinute").Int(1, 1000000);
    // A week at most: longer and the refill would never be seen.
    loaded.timeIntervalInMinutes = root.Field("timeIntervalInMinutes").Float(0.01, 10080.0);
    loaded.delayToCheckAgainSeconds = root.Field("delayToCheckAgainSeconds").Float(0.1, 3600.0);
    loaded.rewardMultiplier = root.Field("rewardMultiplier").Int(1, 1000);
    return loaded;
}

EconomyAsset EconomyAsset::Create() { return Load(AssetsFolder::File(ASSET_FILE)); }

}  // namespace Tarvix::App
