#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "tarvix/Game/Model/EndGameModel.h"
#include "tarvix/Game/View/EndGameView.h"
#include "tarvix/PlayerData/Model/PlayerDataModel.h"

namespace Tarvix::Game::Controller {

// The end of a stage: pays the gold at once, shows the win or lose panel, offers to multiply the reward
// with a rewarded video, and on the panel's skip button returns to the menu and tells the game flow.
class EndGameController : public engine::core::Component {
public:
    static constexpr int DEFAULT_REWARD_MULTIPLIER = 5;

    // The player left the win panel.
    engine::core::Event<> OnWin;
    // The player left the lose panel.
    engine::core::Event<> OnLose;
    engine::core::Ref<View::EndGameView> view;
    int rewardMultiplier = DEFAULT_REWARD_MULTIPLIER;
    // Shows a rewarded video and runs the action once it has been watched; by default the game's ad rules.
    std::function<bool(std::function<void()>)> showRewardedVideo;

    EndGameController() = default;
    // A copy carries the settings, not the stage it ended or its listeners.
    EndGameController(const EndGameController& other)
        : Component(other), view(other.view), rewardMultiplier(other.rewardMultiplier),
          showRewardedVideo(other.showRewardedVideo) {}

    void SetPlayerDataModel(std::shared_ptr<PlayerData::Model::PlayerDataModel> data) { playerDataModel = std::move(data); }
    void SetCurrentStage(int stage) { model.Stage = stage; }
    void HandleWinRewardAndAnimation(int destroyedSegments);
    void HandleLoseRewardAndAnimation(int destroyedSegments);
    void MultiplyReward();
    void ReturnToMenu();
    void ReturnToMenuAfterWin();
    void ReturnToMenuAfterLose();

    const Model::EndGameModel& Model() const { return model; }
    int RewardAmount() const { return rewardAmount; }

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void OnDestroy() override { UnsubscribeFromEvents(); }

private:
    void GiveRewardAndPlayAction(int destroyedSegments, bool isWin);
    void SubscribeToEvents(bool isWin);
    void UnsubscribeFromEvents();
    void AddGold(int amount);
    bool ShowVideo(std::function<void()> onReward);

    Model::EndGameModel model;
    std::shared_ptr<PlayerData::Model::PlayerDataModel> playerDataModel;
    int rewardAmount = 0;
    engine::core::Subscriptions panelSubscriptions;
};

}  // namespace Tarvix::Game::Controller
