/*
 * Plays by polling: Act works out which screen is up, waits out the think and settle delays, then
 * calls the handler for that screen. A handler queues at most one press and returns, so longer
 * work such as setting the speed or buying upgrades is spread over many calls, each starting from
 * a fresh look. The flags speedSet_, shopped_, adPressed_ and rerolledHand_ carry the progress
 * between those calls. When energy is short and no video is pressed, the manual clock is moved
 * instead of a button being pressed.
 */
#include "app/autoplay/Autoplayer.h"

#include <cmath>

#include "kestrune/TimeChecker/Model/TimeStamp.h"

namespace Tarvix::App {

using engine::core::GameObject;
using PassiveUpgrade::View::PassiveUpgradeCardView;

Autoplayer::Autoplayer(GameWorld& game, const AutoplayOptions& options,
                       std::shared_ptr<engine::platform::services::ManualClock> clock)
    : game_(game), options_(options), clock_(std::move(clock)), pointer_(game.world),
      chooser_(options.cards, options.seed) {
    GameObject& player = game.world.CreateGameObject("Autoplayer");
    // The object stays inactive until AutoAim has its controller, serpent and camera, so it never
    // goes active with those fields unset.
    player.SetActive(false);
    auto& aim = player.AddComponent<AutoAim>();
    aim.playerController = game.combat.playerController;
    aim.serpent = game.serpentScene.serpent;
    aim.camera = game.game.camera;
    aim.throughPointer = true;
    aim_ = engine::core::Ref<AutoAim>(aim);
    player.SetActive(true);
}

// The card, end screen, shop and menu handlers hold back while this is true, so they don't act on
// a state the reward is about to change.
bool Autoplayer::RewardPending() const {
    const auto* ads = game_.menu.ads.get();
    return ads != nullptr && ads->IsRewardPending();
}

// Visibility is read from the canvas group: a panel that is still transparent, or takes no input,
// does not count as shown.
const Game::View::EndGameAnimation* Autoplayer::ShownEndPanel() const {
    for (const auto* panel : {game_.flow.endGameScreen.winPanel.get(), game_.flow.endGameScreen.losePanel.get()}) {
        if (panel == nullptr || !panel->canvasGroup) continue;
        const engine::ui::CanvasGroup& group = *panel->canvasGroup;
        if (group.interactable() && group.blocksRaycasts() && group.alpha() > 0.0f) return panel;
    }
    return nullptr;
}

// The first match wins, so the order is a priority: what lies on top is tested before what it
// covers. Cards and end panels come before the IsPlaying test, otherwise a hand shown during a
// stage would be taken for plain play and never answered.
Autoplayer::Screen Autoplayer::Look() const {
    if (game_.shell.loading && game_.shell.loading->IsShown()) return Screen::Loading;
    if (game_.shell.terms.root && game_.shell.terms.root->activeInHierarchy()) return Screen::Terms;
    if (const auto* view = game_.shell.dialog.view.get())
        if (view->dialogPanel && view->dialogPanel->activeInHierarchy()) return Screen::Dialog;
    if (game_.flow.cardScreen.background && game_.flow.cardScreen.background->activeInHierarchy()) return Screen::Cards;
    if (ShownEndPanel() != nullptr) return Screen::EndScreen;
    if (game_.menu.shop.window && game_.menu.shop.window->activeInHierarchy()) return Screen::Shop;
    if (game_.menu.settings.window && game_.menu.settings.window->activeInHierarchy()) return Screen::Settings;
    const auto* flow = game_.flow.gameController.get();
    if (flow != nullptr && flow->IsPlaying()) return Screen::Playing;
    const auto* ui = game_.menu.uiManager.get();
    if (ui != nullptr && ui->IsMainMenuShown() && flow != nullptr && !flow->IsEndScreenShowing()) return Screen::Menu;
    return Screen::Other;
}

bool Autoplayer::Press(const engine::ui::Selectable* widget) {
    if (widget == nullptr || !pointer_.Press(*widget)) return false;
    // Only a press that went through starts the think delay; a refused one can be tried again on
    // the next call.
    lastPress_ = now_;
    return true;
}

void Autoplayer::Act() {
    // Unscaled time keeps the delays the same at every game speed.
    now_ += game_.world.time().unscaledDeltaTime;
    const Screen seen = Look();
    if (seen != screen_) {
        screen_ = seen;
        // A change of screen restarts the settle delay, even when the screen was seen before.
        screenSince_ = now_;
    }
    if (seen == Screen::Playing) {
        // The next menu is a new visit: shop again after this stage.
        shopped_ = false;
        adPressed_ = false;
    }
    // Nothing is pressed until loading is over, the data is in and the road exists. This gate
    // opens once and stays open.
    if (!started_) {
        const auto* flow = game_.flow.gameController.get();
        const bool ready = seen != Screen::Loading && flow != nullptr && flow->IsDataReceived() && flow->HasRoad();
        if (!ready) return;
        started_ = true;
        // Settling counts from readiness: ready at 5.0 s on an unchanged screen, the first press
        // comes no earlier than 6.1 s.
        screenSince_ = now_;
    }
    if (now_ - lastPress_ < THINK_SECONDS || now_ - screenSince_ < SETTLE_SECONDS) return;
    switch (seen) {
        case Screen::Terms: OnTerms(); break;
        case Screen::Dialog: Press(game_.shell.dialog.view->cancelButton.get()); break;
        case Screen::Cards: OnCards(); break;
        case Screen::EndScreen: OnEndScreen(); break;
        case Screen::Shop: OnShop(); break;
        case Screen::Settings: OnSettings(); break;
        case Screen::Menu: OnMenu(); break;
        case Screen::Loading:
        case Screen::Playing:
        case Screen::Other: break;
    }
}

void Autoplayer::OnTerms() {
    const TermsScreen& terms = game_.shell.terms;
    // While the inactive start button is still up, the terms have to be accepted first; a later
    // call then finds it gone and presses start.
    const bool covered = terms.view && terms.view->inactiveStartGameButton && terms.view->inactiveStartGameButton->activeSelf();
    Press(covered ? terms.acceptAllButton.get() : terms.startButton.get());
}

void Autoplayer::OnCards() {
    if (RewardPending()) return;
    // Both lists are filled together, so an index chosen from the contents also finds the view to
    // press.
    std::vector<CardChooser::ICardContent*> shown;
    std::vector<const CardSelection::View::CardView*> views;
    for (const auto& ref : game_.flow.cardScreen.cardViews) {
        const CardSelection::View::CardView* view = ref.get();
        if (view == nullptr || !view->gameObject().activeInHierarchy() || view->CardContent() == nullptr) continue;
        shown.push_back(view->CardContent());
        views.push_back(view);
    }
    const auto* attributes = game_.combat.temporaryAttributes.get();
    // A hand with nothing for the skills is worth a video when videos are watched.
    if (options_.cards == CardPolicy::Best && options_.ads == AdsMode::Watch && !rerolledHand_ &&
        !CardChooser::HasSkillCard(shown)) {
        // Set before the press, so a hand gets one reroll attempt. If the button can't be reached,
        // the code goes on to pick a card from the same hand.
        rerolledHand_ = true;
        if (Press(game_.flow.cardScreen.rerollButton.get())) return;
    }
    const int choice = chooser_.Choose(shown, attributes);
    if (choice < 0) return;
    // The reroll becomes available again only once a card press has gone through; a failed press
    // leaves the hand marked.
    if (Press(views[static_cast<std::size_t>(choice)]->CardButton())) rerolledHand_ = false;
}

void Autoplayer::OnEndScreen() {
    const Game::View::EndGameAnimation* panel = ShownEndPanel();
    if (panel == nullptr) return;
    if (options_.ads != AdsMode::None && !adPressed_) {
        // One attempt per stage, cleared by Act during play. When the button can't be pressed, the
        // same call goes on to skip.
        adPressed_ = true;
        if (Press(panel->AdButton())) return;
    }
    if (RewardPending()) return;
    Press(panel->SkipButton());
}

void Autoplayer::OnShop() {
    if (RewardPending()) return;
    const PassiveUpgradeCardView* cheapest = nullptr;
    if (options_.upgrades == UpgradePolicy::Greedy && !shopped_) {
        // Keeps the lowest price among purchasable slots. The strict comparison keeps the first of
        // equals, so gold cards at 50 and 40 and a video card at 40 give the gold card at 40.
        const auto consider = [&](const PassiveUpgradeCardView* slot) {
            if (slot == nullptr || !slot->cardsGroup || slot->cardsGroup->IsInvalidPurchase()) return;
            if (cheapest == nullptr || slot->cardsGroup->PurchaseValue() < cheapest->cardsGroup->PurchaseValue()) cheapest = slot;
        };
        for (const auto& slot : game_.menu.shop.view->goldCardsView) consider(slot.get());
        if (options_.ads == AdsMode::Watch)
            for (const auto& slot : game_.menu.shop.view->adCardsView) consider(slot.get());
    }
    // After a purchase the shop stays open, and the next call compares the slots again with their
    // new prices.
    if (cheapest != nullptr && Press(cheapest->cardButton.get())) return;
    // Reached when nothing is left to buy or the press failed. The flag keeps OnMenu from opening
    // the shop again before the next stage.
    shopped_ = true;
    Press(game_.menu.shop.closeButton.get());
}

void Autoplayer::OnSettings() {
    const auto* speed = game_.flow.gameSpeed.get();
    // One press per call, with the speed read again each time, until it equals the option.
    if (!speedSet_ && speed != nullptr && speed->Speed() != options_.speed) {
        Press(game_.menu.settings.speedButton.get());
        return;
    }
    speedSet_ = true;
    Press(game_.menu.settings.closeButton.get());
}

void Autoplayer::OnMenu() {
    const auto* speed = game_.flow.gameSpeed.get();
    // The order matters: speed first, then upgrades, then energy, and Play last, since Play leaves
    // the menu. A speed that already matches needs no visit to the settings.
    if (!speedSet_) {
        if (speed != nullptr && speed->Speed() != options_.speed) {
            Press(game_.menu.menu.settingsButton.get());
            return;
        }
        speedSet_ = true;
    }
    if (options_.upgrades == UpgradePolicy::Greedy && !shopped_) {
        // An upgrade button that can't be reached doesn't block the stage; the code goes on to
        // energy and Play.
        if (Press(game_.menu.menu.upgradeButton.get())) return;
    }
    const auto* ui = game_.menu.uiManager.get();
    const int cost = ui != nullptr ? ui->energyCostToPlay : game_.content.economy.energyCostToPlay;
    const auto& record = *game_.playerData;
    if (record.EnergyCount() < cost) {
        if (RewardPending()) return;
        // A video is used only while some are left and the energy is not above the limit for one;
        // otherwise the refill is awaited.
        const bool videoHelps = options_.ads == AdsMode::Watch && record.AvailableAdsCount() > 0 &&
                                record.EnergyCount() <= Ad::Controller::TarvixAdController::MAX_ENERGY_FOR_VIDEO;
        if (videoHelps && Press(game_.menu.menu.energyVideoButton.get())) return;
        WaitForEnergy();
        return;
    }
    Press(game_.menu.menu.playButton.get());
}

void Autoplayer::WaitForEnergy() {
    // Without a manual clock there is nothing to move, and the menu is simply looked at again on
    // later calls.
    if (!clock_) return;
    const auto& record = *game_.playerData;
    const std::string stamp = record.MinuteTimeData() ? record.MinuteTimeData()->LastUpdatedTime() : std::string();
    // Once per stamp: the minute checker moves it when it credits the refill.
    if (stamp.empty() || stamp == refillWaitedFor_) return;
    auto since = Kestrune::TimeChecker::Model::TimeStamp::Parse(stamp);
    if (!since) return;
    // Noted only after the stamp has parsed, so the clock moves at most once for each stamp.
    refillWaitedFor_ = stamp;
    const auto& economy = game_.content.economy;
    const int cost = game_.menu.uiManager ? game_.menu.uiManager->energyCostToPlay : economy.energyCostToPlay;
    const int missing = cost - record.EnergyCount();
    // Rounds up to whole refill intervals. With a cost of 5, 2 energy and a rate of 2, 3 are
    // missing and (3 + 2 - 1) / 2 gives 2 intervals; at 10 minutes each that is 20 minutes. The
    // caller has checked that energy is below the cost, so missing is at least 1.
    const int intervals = (missing + economy.regenerationRatePerMinute - 1) / economy.regenerationRatePerMinute;
    const double minutes = static_cast<double>(economy.timeIntervalInMinutes) * intervals;
    // Counted from the stamp, not from now, so time already passed in the current interval is
    // used. The extra second puts the clock past the boundary instead of right on it.
    const auto due = *since + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                  std::chrono::duration<double, std::ratio<60>>(minutes) + std::chrono::seconds(1));
    const auto now = clock_->Now();
    // The clock is never set back.
    if (due <= now) return;
    waitedSeconds_ += std::chrono::duration<double>(due - now).count();
    clock_->Set(due);
}

}  // namespace Tarvix::App
