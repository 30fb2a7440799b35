/*
 * Settles a finished stage: the reward is worked out and paid at once, then a panel shows it and
 * its buttons decide what comes next. A win and a loss take the same path and differ in the panel,
 * the skip button listened to and the event raised on leaving. rewardAmount carries the sum from
 * the first payment to a later video bonus. The player record and the stage number must be set
 * before a stage end is handled, because both are read right away.
 */
#include "tarvix/Game/Controller/EndGameController.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "tarvix/Ad/Controller/TarvixAdController.h"
#include "tarvix/UI/Controller/UIManager.h"

namespace Tarvix::Game::Controller {

using engine::core::Log;

namespace {
// Gold sums are 32-bit; one beyond the range is held at its end rather than wrapping round.
int Saturated(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

void EndGameController::HandleWinRewardAndAnimation(int destroyedSegments) {
    GiveRewardAndPlayAction(destroyedSegments, true);
}

void EndGameController::HandleLoseRewardAndAnimation(int destroyedSegments) {
    GiveRewardAndPlayAction(destroyedSegments, false);
}

// Gold is paid before the animation starts, so leaving the panel early costs nothing, and it is
// paid even when there is no screen.
void EndGameController::GiveRewardAndPlayAction(int destroyedSegments, bool isWin) {
    SubscribeToEvents(isWin);
    View::EndGameView* screen = view.get();
    // A claimed bonus disables this button, so every stage end turns it on again.
    if (screen != nullptr) screen->EnableAdButton();
    rewardAmount = model.CalculateRewards(destroyedSegments);
    AddGold(rewardAmount);
    if (screen != nullptr) {
        if (isWin) screen->ShowWinAnimation(rewardAmount);
        else screen->ShowLoseAnimation(rewardAmount);
    } else Log::Error("End-game controller {} has no screen to show the reward on.", gameObject().name());
}

void EndGameController::SubscribeToEvents(bool isWin) {
    // One set per stage end, whatever came before; only the panel shown leads anywhere, so the hidden one's
    // button can never report the other outcome.
    UnsubscribeFromEvents();
    View::EndGameView* screen = view.get();
    if (screen == nullptr) return;
    if (isWin) {
        if (engine::ui::Button* win = screen->WinSkipButton())
            panelSubscriptions.Add(win->onClick, [this] { ReturnToMenuAfterWin(); });
    } else if (engine::ui::Button* lose = screen->LoseSkipButton()) {
        panelSubscriptions.Add(lose->onClick, [this] { ReturnToMenuAfterLose(); });
    }
    panelSubscriptions.Add(screen->OnAdButtonClicked, [this] { MultiplyReward(); });
}

void EndGameController::UnsubscribeFromEvents() { panelSubscriptions.Clear(); }

void EndGameController::AddGold(int amount) {
    if (!playerDataModel) {
        Log::Error("End-game controller {} has no player record; {} gold is not paid.", gameObject().name(), amount);
        return;
    }
    // Widened to 64 bits before adding, so 2147483000 + 1000 ends at 2147483647 instead of
    // overflowing.
    playerDataModel->GoldCountField() = Saturated(static_cast<std::int64_t>(playerDataModel->GoldCount()) + amount);
    playerDataModel->OnChange.Invoke();
}

// The base reward is already paid, so the video adds only the difference: with 40 gold and a
// multiplier of 5 the text shows 200 and 160 more is paid.
void EndGameController::MultiplyReward() {
    ShowVideo([this] {
        if (View::EndGameView* screen = view.get()) {
            screen->SetRewardText(Saturated(static_cast<std::int64_t>(rewardMultiplier) * rewardAmount));
            screen->SetClaimedText();
        }
        AddGold(Saturated(static_cast<std::int64_t>(rewardAmount) * (rewardMultiplier - 1)));
        // Looked up again because paying the gold has run the OnChange listeners in between.
        if (View::EndGameView* screen = view.get()) screen->DisableAdButton();
    });
}

// With neither a replacement function nor an ad controller the result is false and the reward
// action is dropped without running.
bool EndGameController::ShowVideo(std::function<void()> onReward) {
    if (showRewardedVideo) return showRewardedVideo(std::move(onReward));
    auto* ads = Tarvix::Ad::Controller::TarvixAdController::Instance(*this);
    return ads != nullptr && ads->ShowRewardedVideo(std::move(onReward));
}

void EndGameController::ReturnToMenu() {
    // Dropped first, so a second click on the skip button cannot raise the outcome again.
    UnsubscribeFromEvents();
    if (View::EndGameView* screen = view.get()) screen->RewindAnimations();
    if (auto* ui = Tarvix::UI::Controller::UIManager::Instance(*this)) ui->ShowMainMenu();
}

void EndGameController::ReturnToMenuAfterWin() {
    ReturnToMenu();
    OnWin.Invoke();
}

void EndGameController::ReturnToMenuAfterLose() {
    ReturnToMenu();
    OnLose.Invoke();
}

void EndGameController::RemapReferences(const engine::core::ReferenceMap& map) { map.Remap(view); }

}  // namespace Tarvix::Game::Controller
