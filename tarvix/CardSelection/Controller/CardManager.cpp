/*
 * Runs the card choice: it loads skill and attribute cards into the card controller, opens a hand
 * over the paused game and counts hands that arrive while one is open. Awake builds the mediator
 * and controller, Start gives them the views, and RestartCards loads the contents without which
 * ShowCards does nothing. isChoosing marks an open hand and pendingHands the waiting ones.
 * EndChoice has to clear the first before ShowPendingCards can open the next.
 */
#include "tarvix/CardSelection/Controller/CardManager.h"

#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/ui/CanvasGroup.h"
#include "tarvix/Ad/Controller/TarvixAdController.h"
#include "tarvix/Game/Controller/GameController.h"
#include "tarvix/Player/Attributes/Model/TemporaryAttributes.h"

namespace Tarvix::CardSelection::Controller {

using Game::Controller::GameController;
using Kestrune::CardSelection::Controller::CardController;
using Player::Attributes::Model::TemporaryAttributes;
using Player::Controller::SkillController;

void CardManager::Awake() {
    // The mediator comes first because the controller is given its raw pointer; replacing the
    // mediator alone would leave the controller pointing at a destroyed object.
    cardMediator = std::make_unique<CardMediator>(*this, background);
    cardController = std::make_unique<CardController>(cardMediator.get());
}

void CardManager::Start() {
    std::vector<Kestrune::CardSelection::Interface::ICardView*> views;
    // Empty view references are skipped, so the mediator and the controller receive the same list
    // without nulls.
    for (const auto& view : cardViews)
        if (View::CardView* card = view.get()) views.push_back(card);
    cardMediator->AddCardViews(views);
    for (auto* view : views) cardController->AddCardView(view);
}

void CardManager::OnEnable() {
    if (engine::ui::Button* button = rerollButton.get()) rerollClicks.Add(button->onClick, [this] { Reroll(); });
}

void CardManager::RestartCards() {
    if (!cardController) {
        engine::core::Log::Error("Card manager {} has not woken; the cards are not restarted.", gameObject().name());
        return;
    }
    SetRerollButtonEnabled(true);
    rerollLimit = REROLL_LIMIT;
    pendingHands = 0;
    // Old contents go first, or a second restart would add the same cards on top of them.
    cardController->ClearCardContents();
    if (SkillController* skills = SkillController::Instance(*this))
        for (ICardContent* card : skills->GetCards()) cardController->AddCardContent(card);
    if (TemporaryAttributes* attributes = TemporaryAttributes::Instance(*this))
        for (ICardContent* card : attributes->GetCards()) cardController->AddCardContent(card);
}

void CardManager::ShowCards() {
    if (!cardController || !cardController->HasCardContents()) return;
    // Two level-ups close together: the second hand waits for the first one's choice instead of replacing it.
    if (isChoosing) {
        // Of three level-ups in a row, the first opens a hand and the other two bring the count to
        // 2.
        ++pendingHands;
        return;
    }
    OpenHand();
}

void CardManager::OpenHand() {
    if (engine::core::GameObject* panel = background.get()) panel->SetActive(true);
    isChoosing = true;
    PauseGame();
    cardController->ShowCardContents(cardsToShow);
}

void CardManager::ShowPendingCards() {
    if (pendingHands <= 0) return;
    // The hand is taken off the count before ShowCards. Were isChoosing still true, ShowCards
    // would add it back, 2 to 1 to 2, and nothing would open.
    --pendingHands;
    if (!cardController->HasCardContents()) {
        // Everything has reached its top level: the waiting hands have nothing to offer.
        pendingHands = 0;
        return;
    }
    ShowCards();
}

void CardManager::HideCards() {
    // Waiting hands are dropped as well, so none opens after the panel has been hidden.
    pendingHands = 0;
    isChoosing = false;
    if (cardMediator) {
        for (auto* view : cardMediator->CardViews()) view->DisableCard();
    }
    if (engine::core::GameObject* panel = background.get()) panel->SetActive(false);
    ResumeGame();
}

// The panel and the waiting hands are left alone here, so a following ShowPendingCards can still
// open the next one.
void CardManager::EndChoice() {
    isChoosing = false;
    ResumeGame();
}

void CardManager::RemoveCardContent(ICardContent* cardContent) {
    if (cardController) cardController->RemoveCardContent(cardContent);
}

// Turns a plain reference into the shared pointer that owns the same object. The match is by
// address, so an equal copy is not found. The player's skills are searched first, then those
// unlocked at the current stage, then the initial skill; null means none of them holds the card.
SkillController::SkillPtr CardManager::FindSkill(const SkillController& skills,
                                                 const Player::Skill::Model::SkillBase& card) {
    for (const SkillController::SkillPtr& skill : skills.PlayerSkills())
        if (skill.get() == &card) return skill;
    if (!skills.skillConfig) return nullptr;
    for (const SkillController::SkillPtr& skill : skills.skillConfig->GetUnlockedSkills(skills.Stage()))
        if (skill.get() == &card) return skill;
    if (skills.skillConfig->initialSkill.get() == &card) return skills.skillConfig->initialSkill;
    return nullptr;
}

void CardManager::Reroll() {
    auto reward = [this] { RerollReward(); };
    // A function set here takes the place of the ad controller. The reroll is counted in
    // RerollReward, so a video that is refused or not finished costs none.
    if (showRewardedVideo) {
        showRewardedVideo(reward);
        return;
    }
    if (auto* ads = Tarvix::Ad::Controller::TarvixAdController::Instance(*this)) ads->ShowRewardedVideo(reward);
}

void CardManager::RerollReward() {
    // A fresh draw into the open hand; a reward that arrives once the hand has closed opens nothing.
    if (isChoosing && cardController) cardController->ShowCardContents(cardsToShow);
    // A paid reroll counts even when the hand has closed meanwhile. With 1 left, this reaches 0
    // and the button is disabled until RestartCards.
    --rerollLimit;
    if (rerollLimit <= 0) SetRerollButtonEnabled(false);
}

void CardManager::SetRerollButtonEnabled(bool enabled) {
    engine::ui::Button* button = rerollButton.get();
    if (button == nullptr) return;
    button->SetInteractable(enabled);
    // The canvas group is optional; without one the button still stops responding but is not
    // dimmed.
    if (auto* group = button->GetComponent<engine::ui::CanvasGroup>()) {
        group->SetAlpha(enabled ? 1.0f : DISABLED_REROLL_ALPHA);
        group->SetInteractable(enabled);
        group->SetBlocksRaycasts(enabled);
    }
}

void CardManager::PauseGame() {
    // Without a game controller the cards still open, but nothing is paused.
    if (GameController* game = GameController::Instance(*this)) game->PauseGame();
}

void CardManager::ResumeGame() {
    if (GameController* game = GameController::Instance(*this)) game->ResumeGame();
}

void CardManager::RemapReferences(const engine::core::ReferenceMap& map) {
    // Taken by reference so that the list's own entries are remapped, not copies of them.
    for (auto& view : cardViews) map.Remap(view);
    map.Remap(rerollButton);
    map.Remap(background);
}

}  // namespace Tarvix::CardSelection::Controller
