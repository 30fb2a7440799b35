#pragma once

#include <memory>

#include "app/content/GameContent.h"
#include "engine/audio/SoftwareMixer.h"
#include "engine/platform/services/OnlineServices.h"
#include "tarvix/PlayerData/Model/PlayerDataModel.h"

namespace Tarvix::App {

// What the scenes' components are handed besides each other: the run's online services, the content, the live
// and the default player record and the software mixer the voices play into.
struct GameServices {
    engine::platform::services::OnlineServices& online;
    const GameContent& content;
    std::shared_ptr<PlayerData::Model::PlayerDataModel> playerData;
    std::shared_ptr<PlayerData::Model::PlayerDataModel> defaultPlayerData;
    std::shared_ptr<engine::audio::SoftwareMixer> softwareMixer;
};

}  // namespace Tarvix::App
