#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "tarvix/Energy/Controller/EnergyController.h"
#include "tarvix/PlayerData/Model/PlayerDataModel.h"

namespace Tarvix::PlayerData::Model {

// Puts the live record back to the default one once the player confirms, then brings the energy counter,
// the road in the menu and the passive upgrades in line with it. Bound to a button of the interface.
class PlayerDataReseter : public engine::core::Component {
public:
    engine::core::Ref<Tarvix::Energy::Controller::EnergyController> EnergyController;
    std::shared_ptr<PlayerDataModel> DefaultObject;
    std::shared_ptr<PlayerDataModel> PlayerObject;
    std::string DialogTitle = "Reset your progress";
    std::string DialogMessage = "Are you sure you want to reset all your progress?";

    PlayerDataReseter() = default;
    PlayerDataReseter(const PlayerDataReseter& other)
        : Component(other), EnergyController(other.EnergyController), DefaultObject(other.DefaultObject),
          PlayerObject(other.PlayerObject), DialogTitle(other.DialogTitle), DialogMessage(other.DialogMessage) {}

    // Asks for confirmation; the reset runs only on "Yes".
    void ResetPlayerData();
    void ResetPlayerDataInternal();

    void RemapReferences(const engine::core::ReferenceMap& map) override;
};

}  // namespace Tarvix::PlayerData::Model
