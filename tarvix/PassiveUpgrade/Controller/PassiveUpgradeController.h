#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "kestrune/CloudSave/Controller/CloudSaveController.h"
#include "kestrune/Utilities/SceneSingleton.h"
#include "tarvix/PassiveUpgrade/Model/PassiveUpgradeBase.h"
#include "tarvix/PassiveUpgrade/Model/PassiveUpgradeGroupModel.h"
#include "tarvix/PassiveUpgrade/View/PassiveUpgradeView.h"
#include "tarvix/PlayerData/Model/PlayerDataModel.h"

namespace Tarvix::PassiveUpgrade::Controller {

// The passive upgrade shop: restores the cards' levels from the record, hands the groups to the screen split into
// gold and ad groups, validates and pays for purchases (gold, or a rewarded video watched to the end), raises the
// bought card, writes every card's level back into the record and refreshes the screen.
//
// Levels are written into the record only once they have been restored from it, so an early write can never put
// the authored levels over the saved ones. With cloudSaveController set, the shop restores and sets itself up each
// time the record has been loaded, so the bought upgrades count from the first stage on.
class PassiveUpgradeController : public Kestrune::Utilities::SceneSingleton<PassiveUpgradeController> {
public:
    using Card = std::shared_ptr<Model::PassiveUpgradeBase>;
    using Group = std::shared_ptr<Model::PassiveUpgradeGroupModel>;

    std::vector<Card> passiveUpgrades;
    std::shared_ptr<Tarvix::PlayerData::Model::PlayerDataModel> playerData;
    engine::core::Ref<View::PassiveUpgradeView> view;
    std::vector<Group> cardsGroups;
    std::weak_ptr<Model::PassiveUpgradeBase> cardBought;
    engine::core::Event<> OnPassiveUpgradeGoldPurchase;
    engine::core::Event<> OnPassiveUpgradeAdPurchase;
    engine::core::Event<> OnPassiveUpgradeUnlock;
    engine::core::Ref<Kestrune::CloudSave::Controller::CloudSaveController> cloudSaveController;
    // Shows a rewarded video and runs the action once it has been watched; by default the game's ad rules.
    std::function<bool(std::function<void()>)> showRewardedVideo;

    const std::shared_ptr<Tarvix::PlayerData::Model::PlayerDataModel>& PlayerDataModel() const { return playerData; }

    void UpdateCardsData();
    void BuyPassiveUpgrade(const Group& cardGroupBought);
    void UnlockPassiveUpgrade();
    void UpdateCurrentAttributes();
    void ResetSavedLevels();
    bool AreLevelsRestored() const { return restored_; }

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StorePassiveUpgradeLevels();
    void UpdatePassiveUpgradeLevels();
    void ValidateAndSplit(std::vector<Group>& gold, std::vector<Group>& ad);
    int Stage() const;
    Card Owning(const Model::PassiveUpgradeBase* card) const;
    bool ShowVideo(std::function<void()> onReward);

    bool restored_ = false;
    engine::core::Subscriptions subscriptions_;
    engine::core::Subscriptions viewSubscription_;
};

}  // namespace Tarvix::PassiveUpgrade::Controller
