/*
 * Copies the default record over the live one after a confirmed dialog, then refreshes the
 * controllers that work from it. The button leads to ResetPlayerData, whose Yes callback runs
 * ResetPlayerDataInternal. The record is overwritten first, because the energy counter is then set
 * from its new value.
 */
#include "tarvix/PlayerData/Model/PlayerDataReseter.h"

#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "kestrune/Dialog/Controller/DialogController.h"
#include "kestrune/Utilities/JsonHelper.h"
#include "tarvix/Game/Controller/GameController.h"
#include "tarvix/PassiveUpgrade/Controller/PassiveUpgradeController.h"

namespace Tarvix::PlayerData::Model {

using Kestrune::Utilities::JsonHelper;

void PlayerDataReseter::ResetPlayerData() {
    auto* dialog = Kestrune::Dialog::Controller::DialogController::Instance(*this);
    // Without a dialog controller nobody can confirm, so nothing is reset.
    if (dialog == nullptr) return;
    dialog->ShowDialog(DialogTitle, DialogMessage, "Yes", "No", [this] { ResetPlayerDataInternal(); }, nullptr);
}

void PlayerDataReseter::ResetPlayerDataInternal() {
    if (!DefaultObject || !PlayerObject) {
        engine::core::Log::Error("Progress reset {} has no default or live record; nothing is reset.", gameObject().name());
        return;
    }
    // Going through JSON fills the existing object, so holders of PlayerObject and listeners of
    // its OnChange stay attached; pointing PlayerObject at the default would leave them on the old
    // record.
    JsonHelper::FromJson(JsonHelper::ToJson(*DefaultObject), *PlayerObject);
    // Raised after the read, so listeners find the whole record at its defaults.
    PlayerObject->OnChange.Invoke();
    if (auto* energy = EnergyController.get()) energy->UpdateEnergyCount(PlayerObject->EnergyCount());
    using Tarvix::Game::Controller::GameController;
    if (GameController* game = GameController::Instance(*this)) game->InitializeGameSeed();
    using Tarvix::PassiveUpgrade::Controller::PassiveUpgradeController;
    if (PassiveUpgradeController* upgrades = PassiveUpgradeController::Instance(*this)) {
        upgrades->ResetSavedLevels();
        // A buy-once group bought at stage 9 would otherwise stay locked until stage 9 comes round again.
        for (const auto& group : upgrades->cardsGroups)
            if (group) group->SetPurchaseStage(0);
        for (const auto& card : upgrades->passiveUpgrades)
            if (card) card->SetPurchaseStage(0);
    }
}

void PlayerDataReseter::RemapReferences(const engine::core::ReferenceMap& map) { map.Remap(EnergyController); }

}  // namespace Tarvix::PlayerData::Model
