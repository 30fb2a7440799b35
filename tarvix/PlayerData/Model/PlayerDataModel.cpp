/*
 * Holds the player's progress values and describes how they map to JSON. Each setter stores its
 * value and calls Changed() without comparing, so setting an equal value counts as a change too.
 * Contract() ties JSON names to the getters and setters, and the game model, which has no setters
 * for its parts, gets its own write and read functions.
 */
#include "tarvix/PlayerData/Model/PlayerDataModel.h"

#include "kestrune/Utilities/JsonContract.h"

namespace Tarvix::PlayerData::Model {

using Kestrune::Utilities::JsonContractBuilder;
using Kestrune::Utilities::JsonValue;
using GameModelRecord = Tarvix::Game::Model::GameModel;

// The three objects start non-null, and Changed() is not called during construction.
PlayerDataModel::PlayerDataModel()
    : dailyTimeData(std::make_shared<TimeData>()),
      minuteTimeData(std::make_shared<TimeData>()),
      gameModel(std::make_shared<Tarvix::Game::Model::GameModel>()) {}

// Replaces the whole pointer; an edit inside the TimeData object does not pass through here.
void PlayerDataModel::SetDailyTimeData(std::shared_ptr<TimeData> value) {
    dailyTimeData = std::move(value);
    Changed();
}

void PlayerDataModel::SetMinuteTimeData(std::shared_ptr<TimeData> value) {
    minuteTimeData = std::move(value);
    Changed();
}

void PlayerDataModel::SetSavedUpgradeLevels(std::vector<SavedLevel> value) {
    savedUpgradeLevels = std::move(value);
    Changed();
}

void PlayerDataModel::SetEnergyCount(int value) {
    energyCount = value;
    Changed();
}

void PlayerDataModel::SetGoldCount(int value) {
    goldCount = value;
    Changed();
}

void PlayerDataModel::SetAvailableAdsCount(int value) {
    availableAdsCount = value;
    Changed();
}

// Null is accepted: the contract writes it as JSON null, and reading falls back to the default
// stage and seed.
void PlayerDataModel::SetGameModel(GameModelPtr value) {
    gameModel = std::move(value);
    Changed();
}

const Kestrune::Utilities::JsonContract& PlayerDataModel::Contract() const {
    // Built once on the first call and shared by all instances, so the functions below take the
    // model as a parameter and must not capture one.
    static const Kestrune::Utilities::JsonContract contract =
        JsonContractBuilder<PlayerDataModel>(true)
            .Object<TimeData>("DailyTimeData", &PlayerDataModel::DailyTimeData, &PlayerDataModel::SetDailyTimeData,
                              Kestrune::Utilities::ReuseAttribute{})
            .Object<TimeData>("MinuteTimeData", &PlayerDataModel::MinuteTimeData, &PlayerDataModel::SetMinuteTimeData,
                              Kestrune::Utilities::ReuseAttribute{})
            .Int("EnergyCount", &PlayerDataModel::EnergyCount, &PlayerDataModel::SetEnergyCount)
            .Int("GoldCount", &PlayerDataModel::GoldCount, &PlayerDataModel::SetGoldCount)
            .Int("AvailableAdsCount", &PlayerDataModel::AvailableAdsCount, &PlayerDataModel::SetAvailableAdsCount)
            .List<SavedLevel>("SavedUpgradeLevels", &PlayerDataModel::SavedUpgradeLevels,
                              &PlayerDataModel::SetSavedUpgradeLevels)
            // The game model's properties are read-only: a new model is built through its constructor from the
            // two values. A value the text lacks keeps the current model's, so a partial object cannot zero a seed.
            .Custom(
                "GameModel",
                [](const PlayerDataModel& r) {
                    return r.gameModel ? JsonContractBuilder<GameModelRecord>::Write(*r.gameModel)
                                       : nlohmann::ordered_json(nullptr);
                },
                [](PlayerDataModel& r, const nlohmann::json& v, Kestrune::Utilities::ObjectCreationHandling,
                   Kestrune::Utilities::JsonPopulator& p) {
                    // Looking up a key in a non-object finds nothing, so without this check a
                    // number or array would pass as an object with both values absent.
                    JsonValue::RequireObject(v);
                    // With stage 5 and seed 42 held, a text with only "Stage": 7 gives stage 7 and
                    // seed 42.
                    int stage = r.gameModel ? r.gameModel->Stage() : GameModelRecord::DEFAULT_STAGE;
                    int seed = r.gameModel ? r.gameModel->Seed() : GameModelRecord::DEFAULT_SEED;
                    // If ToInt32 throws, the assignment never happens and stage keeps its earlier
                    // value.
                    if (auto s = v.find("Stage"); s != v.end()) p.Guard("Stage", [&] { stage = JsonValue::ToInt32(*s); });
                    if (auto s = v.find("Seed"); s != v.end()) p.Guard("Seed", [&] { seed = JsonValue::ToInt32(*s); });
                    // Both values are read before this single call, so Changed() runs once.
                    // Holders of the old pointer still see the old model.
                    r.SetGameModel(std::make_shared<GameModelRecord>(stage, seed));
                })
            .Build();
    return contract;
}

}  // namespace Tarvix::PlayerData::Model
