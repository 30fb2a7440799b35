#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "kestrune/CloudSave/Interface/ICloudSaveData.h"
#include "kestrune/TimeChecker/Interface/ITimeDataHolder.h"
#include "kestrune/TimeChecker/Model/TimeData.h"
#include "tarvix/Game/Model/GameModel.h"
#include "tarvix/PlayerData/Model/SavedLevel.h"

namespace Tarvix::PlayerData::Model {

// The one persistent record of a player (a data asset: the live record shared by the whole game, and the
// default record of a new player). Every setter stores the value and then raises OnChange, even when the value
// is the one already there; code that changes a nested object assigns it to its own property to have it saved.
// Saved as JSON with the keys "DailyTimeData", "MinuteTimeData", "EnergyCount", "GoldCount",
// "AvailableAdsCount", "SavedUpgradeLevels", "GameModel", in that order. Reading fills the two TimeData objects
// in place (they keep their listeners) and replaces the list and the game model.
class PlayerDataModel final : public Kestrune::CloudSave::Interface::ICloudSaveData,
                              public Kestrune::TimeChecker::Interface::ITimeDataHolder {
public:
    using TimeData = Kestrune::TimeChecker::Model::TimeData;
    using GameModelPtr = std::shared_ptr<Tarvix::Game::Model::GameModel>;

    PlayerDataModel();

    // Created with the record and never replaced, so its listeners stay across loads and resets.
    engine::core::Event<> OnChange;

    std::shared_ptr<TimeData> DailyTimeData() const override { return dailyTimeData; }
    void SetDailyTimeData(std::shared_ptr<TimeData> value) override;
    std::shared_ptr<TimeData> MinuteTimeData() const override { return minuteTimeData; }
    void SetMinuteTimeData(std::shared_ptr<TimeData> value) override;
    const std::vector<SavedLevel>& SavedUpgradeLevels() const { return savedUpgradeLevels; }
    void SetSavedUpgradeLevels(std::vector<SavedLevel> value);
    int EnergyCount() const { return energyCount; }
    void SetEnergyCount(int value);
    int GoldCount() const { return goldCount; }
    void SetGoldCount(int value);
    int AvailableAdsCount() const { return availableAdsCount; }
    void SetAvailableAdsCount(int value);
    GameModelPtr GameModel() const { return gameModel; }
    void SetGameModel(GameModelPtr value);

    // For code that changes a counter directly and then raises OnChange itself.
    int& EnergyCountField() { return energyCount; }
    int& GoldCountField() { return goldCount; }

    engine::core::Event<>& ChangeEvent() override { return OnChange; }
    const Kestrune::Utilities::JsonContract& Contract() const override;
    std::unique_ptr<Kestrune::Utilities::IJsonRecord> CreateEmpty() const override {
        return std::make_unique<PlayerDataModel>();
    }

private:
    void Changed() { OnChange.Invoke(); }

    std::shared_ptr<TimeData> dailyTimeData;
    std::shared_ptr<TimeData> minuteTimeData;
    std::vector<SavedLevel> savedUpgradeLevels;
    int energyCount = 0;
    int goldCount = 0;
    int availableAdsCount = 0;
    GameModelPtr gameModel;
};

}  // namespace Tarvix::PlayerData::Model
