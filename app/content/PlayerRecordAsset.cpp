/*
 * Loads a new player's record in two passes over the same JSON. The first walks the fields and
 * checks their presence, kind and range, discarding the values; the second lets JsonHelper fill
 * the PlayerDataModel from the text.
 */
#include "app/content/PlayerRecordAsset.h"

#include <vector>

#include "app/content/AssetFile.h"
#include "app/content/AssetNode.h"
#include "app/content/AssetsFolder.h"
#include "app/content/ContentError.h"
#include "kestrune/Utilities/JsonHelper.h"

namespace Tarvix::App {

namespace {

// Checks only that the time stamp is a string; whether it reads as a time is not tested here.
void CheckTimeData(const AssetNode& node) {
    node.ExpectObject({"LastUpdatedTime"});
    node.Field("LastUpdatedTime").String();
}

}  // namespace

PlayerRecordAsset PlayerRecordAsset::Load(const std::filesystem::path& file) {
    AssetFile asset(file);
    AssetNode root = asset.Root();
    root.ExpectObject({"DailyTimeData", "MinuteTimeData", "EnergyCount", "GoldCount", "AvailableAdsCount",
                       "SavedUpgradeLevels", "GameModel"});
    CheckTimeData(root.Field("DailyTimeData"));
    CheckTimeData(root.Field("MinuteTimeData"));
    root.Field("EnergyCount").Int(0);
    root.Field("GoldCount").Int(0);
    root.Field("AvailableAdsCount").Int(0);
    // An empty list passes, which gives a player without saved upgrades.
    for (const AssetNode& level : root.Field("SavedUpgradeLevels").Elements()) {
        level.ExpectObject({"level", "cardId"});
        level.Field("level").Int(0);
        level.Field("cardId").Int(0);
    }
    AssetNode game = root.Field("GameModel");
    game.ExpectObject({"Stage", "Seed"});
    game.Field("Stage").Int(1);
    game.Field("Seed").Int(1, MAX_SEED);

    PlayerRecordAsset loaded;
    loaded.record = std::make_shared<PlayerData::Model::PlayerDataModel>();
    std::vector<std::string> problems;
    // The record gets its values only here, so a new key needs both a check above and a place in
    // the model.
    Kestrune::Utilities::JsonHelper::FromJson(root.Text(), *loaded.record, &problems);
    // Only the first problem is passed on, with the file's name and an empty field name.
    if (!problems.empty()) throw ContentError(asset.Name(), "", problems.front());
    return loaded;
}

PlayerRecordAsset PlayerRecordAsset::Create() { return Load(AssetsFolder::File(ASSET_FILE)); }

}  // namespace Tarvix::App
