#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "kestrune/CardSelection/Controller/CardController.h"
#include "tarvix/CardSelection/Controller/CardMediator.h"
#include "tarvix/CardSelection/View/CardView.h"
#include "tarvix/Player/Controller/SkillController.h"

namespace Tarvix::CardSelection::Controller {

// The level-up card screen: a pool of everything that can still be improved this stage (the unlocked skills
// and the three in-run attributes), a hand of up to three cards that pauses play until one is chosen, and a
// reroll for a rewarded video, three per stage. A hand asked for while one is open waits for the choice, so
// no level-up loses its card.
class CardManager : public engine::core::Component {
public:
    using ICardContent = Kestrune::CardSelection::Interface::ICardContent;

    static constexpr int CARDS_TO_SHOW = 3;
    static constexpr int REROLL_LIMIT = 3;
    static constexpr float DISABLED_REROLL_ALPHA = 0.6f;

    int cardsToShow = CARDS_TO_SHOW;
    int rerollLimit = REROLL_LIMIT;
    std::vector<engine::core::Ref<View::CardView>> cardViews;
    // Its object's transparency group (when it has one) dims and blocks it.
    engine::core::Ref<engine::ui::Button> rerollButton;
    engine::core::Ref<engine::core::GameObject> background;
    // Shows a rewarded video and runs the action once it has been watched; by default the game's ad rules.
    std::function<bool(std::function<void()>)> showRewardedVideo;

    CardManager() = default;
    CardManager(const CardManager&) = delete;
    CardManager& operator=(const CardManager&) = delete;

    // A stage start: rerolls back to three and enabled, the pool refilled with the skill cards then the
    // attribute cards, no hand waiting.
    void RestartCards();
    // Opens a hand and pauses play; waits for the open hand's choice when one is open; nothing at all when
    // the pool is empty.
    void ShowCards();
    // The stage ended: the hand and every waiting one dropped, play resumed.
    void HideCards();
    void RemoveCardContent(ICardContent* cardContent);

    bool IsChoosing() const { return isChoosing; }
    int PendingHands() const { return pendingHands; }
    Kestrune::CardSelection::Controller::CardController& Cards() const { return *cardController; }
    CardMediator& Mediator() const { return *cardMediator; }

    // For the mediator: the open hand was chosen from, so play resumes.
    void EndChoice();
    // For the mediator: opens the next waiting hand, if any.
    void ShowPendingCards();
    // The skill controller's own handle to a skill card it offered, or none.
    static Player::Controller::SkillController::SkillPtr FindSkill(const Player::Controller::SkillController& skills,
                                                                   const Player::Skill::Model::SkillBase& card);

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override { rerollClicks.Clear(); }

private:
    void OpenHand();
    void Reroll();
    void RerollReward();
    void SetRerollButtonEnabled(bool enabled);
    void PauseGame();
    void ResumeGame();

    // Declared before the controller, which hands choices to it, so that it is freed after it.
    std::unique_ptr<CardMediator> cardMediator;
    std::unique_ptr<Kestrune::CardSelection::Controller::CardController> cardController;
    bool isChoosing = false;
    int pendingHands = 0;
    engine::core::Subscriptions rerollClicks;
};

}  // namespace Tarvix::CardSelection::Controller
