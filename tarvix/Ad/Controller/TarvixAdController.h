#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "kestrune/Ad/Controller/AdMediationController.h"
#include "kestrune/CloudSave/Controller/CloudSaveController.h"
#include "kestrune/UI/Resource/View/ResourceView.h"
#include "kestrune/Utilities/SceneSingleton.h"
#include "tarvix/Energy/Controller/EnergyController.h"
#include "tarvix/PlayerData/Model/PlayerDataModel.h"

namespace Tarvix::Ad::Controller {

// The game's rules for ads: rewarded videos only; a daily allowance of 10 videos for energy, refilled at every
// load of the record and every new day; +5 energy per such video; and the one entry that shows a rewarded video
// and then pays a given action (the reward multiplier, the card reroll, ad-priced upgrades).
//
// A reward is owed only for a video that was actually shown and watched to the end: the action is taken on when a
// video starts, one at a time, and dropped when the video fails to show or is closed before its end (a closed
// notice is given closeGraceSeconds for the finished notice that may trail it).
class TarvixAdController : public Kestrune::Utilities::SceneSingleton<TarvixAdController> {
public:
    static constexpr int ADS_PER_DAY = 10;
    static constexpr int ENERGY_PER_VIDEO = 5;
    static constexpr int MAX_ENERGY_FOR_VIDEO = 24;

    std::shared_ptr<Tarvix::PlayerData::Model::PlayerDataModel> playerData;
    engine::core::Ref<Kestrune::Ad::Controller::AdMediationController> adMediationController;
    engine::core::Ref<Tarvix::Energy::Controller::EnergyController> energyController;
    engine::core::Ref<Kestrune::CloudSave::Controller::CloudSaveController> cloudSaveController;
    engine::core::Ref<Kestrune::UI::Resource::View::ResourceView> availableAdsView;
    float closeGraceSeconds = 1.0f;

    // Shows a rewarded video when one is loaded and no other reward is pending; onReward runs once it has been
    // watched to the end. Returns whether a video was asked for.
    bool ShowRewardedVideo(std::function<void()> onReward);
    void ShowRewardedForEnergy();
    void CheckReplenishedAd();
    bool IsRewardPending() const { return pending_ != nullptr; }
    static std::string AllowanceText(int count);

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pending {
        std::uint64_t id;
        std::function<void()> onReward;
        std::vector<std::function<void()>> unsubscribe;
    };
    void Resolve(std::uint64_t id, bool pay);
    engine::core::Routine DropAfterClose(std::uint64_t id);
    void ShowAllowance();

    std::shared_ptr<Pending> pending_;
    std::uint64_t nextId_ = 1;
    engine::core::Subscriptions subscriptions_;
};

}  // namespace Tarvix::Ad::Controller
