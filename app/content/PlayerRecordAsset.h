#pragma once

#include <filesystem>
#include <memory>

#include "tarvix/PlayerData/Model/PlayerDataModel.h"

namespace Tarvix::App {

// The record of a new player (player/default-player-data.json), in the saved record's own form: the two time
// stamps, the energy, gold and video allowance, the saved upgrade levels and the stage with its road seed. Every
// key must be there with a value of its kind and in its range (the seed from 1 to 2147483646); a record the
// game's own reading reports any problem with is refused too. A broken one throws ContentError naming the file,
// the field and what is wrong.
class PlayerRecordAsset {
public:
    static constexpr const char* ASSET_FILE = "player/default-player-data.json";
    static constexpr int MAX_SEED = 2147483646;

    std::shared_ptr<PlayerData::Model::PlayerDataModel> record;

    static PlayerRecordAsset Load(const std::filesystem::path& file);
    // From the assets folder.
    static PlayerRecordAsset Create();
};

}  // namespace Tarvix::App
