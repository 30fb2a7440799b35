/*
 * Plays the main menu in and out with one reusable tween sequence. Start builds it paused;
 * ShowMainMenu plays it forward and HideMainMenu backwards, and its rewind callback deactivates
 * the menu objects. A show requested before Start has built the sequence waits in the
 * ShowWhenReady coroutine, whose handle is kept in pendingShow_ so that a later show or hide can
 * cancel it.
 */
#include "tarvix/UI/View/MainMenuView.h"

#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace Tarvix::UI::View {

using engine::math::Vector3;
using engine::tween::Ease;
using engine::tween::Tweens;

MainMenuView::MainMenuView(const MainMenuView& other)
    : Component(other), topBar(other.topBar), playButton(other.playButton), upgradeButton(other.upgradeButton) {}

void MainMenuView::Start() {
    engine::core::GameObject* bar = topBar.get();
    engine::ui::Button* play = playButton.get();
    engine::ui::Button* upgrade = upgradeButton.get();
    // With a part missing no sequence is built, so a show keeps waiting and a hide just
    // deactivates the objects that exist.
    if (bar == nullptr || play == nullptr || upgrade == nullptr) {
        engine::core::Log::Error("Main menu {} is missing its top bar or a button; it cannot animate.",
                                 gameObject().name());
        return;
    }
    engine::tween::TweenManager& tweens = world().System<engine::tween::TweenManager>();
    engine::tween::Sequence sequence = tweens.CreateSequence();
    // Auto-kill is off because a finished sequence is needed again for the way back; paused, it
    // waits for the first show.
    sequence.SetAutoKill(false).Pause();

    // The resting height is the one the bar has now; the move runs from 400 above it back down to it.
    engine::tween::Tween drop;
    if (auto* rect = bar->GetComponent<engine::ui::RectTransform>()) {
        // Read before the tween is made, since From moves the start away from this height.
        float rest = rect->anchoredPosition().y;
        drop = Tweens::AnchoredPositionY(tweens, *rect, rest + TOP_BAR_START_OFFSET_Y, SHOW_DURATION);
    } else {
        float rest = bar->transform().localPosition().y;
        drop = Tweens::LocalMoveY(tweens, bar->transform(), rest + TOP_BAR_START_OFFSET_Y, SHOW_DURATION);
    }
    // From swaps the ends: the offset height becomes the start and the current height the goal. A
    // bar resting at -50 starts at 350 and drops to -50.
    drop.From().SetEase(Ease::OutBack);
    sequence.Append(drop);
    // Join runs both scalings alongside the drop, so the whole sequence lasts 0.5 seconds and not
    // 1.5.
    for (engine::ui::Button* button : {play, upgrade})
        sequence.Join(Tweens::Scale(tweens, button->transform(), Vector3(1.0f, 1.0f, 1.0f), SHOW_DURATION)
                          .From(Vector3(0.0f, 0.0f, 0.0f))
                          .SetEase(Ease::OutBack));
    // Deactivation waits for the rewind, because hiding the objects when the hide begins would cut
    // off the backward animation.
    sequence.OnRewind([this] { SetMenuObjectsActive(false); });
    mainMenuSequence = sequence;
}

void MainMenuView::OnDestroy() {
    // The sequence outlives its completion; it must not call back into a view that is gone.
    mainMenuSequence.Kill();
}

void MainMenuView::ShowMainMenu() {
    SetPlayButtonActive(true);
    // Cancelled first, so repeated early shows leave a single coroutine waiting.
    CancelPendingShow();
    if (mainMenuSequence.IsActive()) {
        PlayIn();
        return;
    }
    pendingShow_ = StartCoroutine(ShowWhenReady());
}

engine::core::Routine MainMenuView::ShowWhenReady() {
    co_await engine::core::Wait::Until([this] { return mainMenuSequence.IsActive(); });
    // Cleared before playing, so a later CancelPendingShow does not try to stop a routine that has
    // already got past its wait.
    pendingShow_ = {};
    PlayIn();
}

void MainMenuView::PlayIn() {
    // The objects must be active before the sequence runs, as the last rewind switched them off.
    SetMenuObjectsActive(true);
    mainMenuSequence.PlayForward();
}

void MainMenuView::CancelPendingShow() {
    if (!pendingShow_) return;
    StopCoroutine(pendingShow_);
    pendingShow_ = {};
}

void MainMenuView::HideMainMenu() {
    // Locked before the backward animation starts, so Play cannot be clicked again while the menu
    // is still on screen.
    SetPlayButtonActive(false);
    CancelPendingShow();
    if (mainMenuSequence.IsActive())
        mainMenuSequence.PlayBackwards();
    else
        SetMenuObjectsActive(false);  // nothing has played yet: the menu is at its start already
}

void MainMenuView::SetPlayButtonActive(bool isActive) {
    if (engine::ui::Button* play = playButton.get()) play->SetInteractable(isActive);
}

void MainMenuView::SetMenuObjectsActive(bool active) {
    if (engine::core::GameObject* bar = topBar.get()) bar->SetActive(active);
    if (engine::ui::Button* play = playButton.get()) play->gameObject().SetActive(active);
    if (engine::ui::Button* upgrade = upgradeButton.get()) upgrade->gameObject().SetActive(active);
}

void MainMenuView::RemapReferences(const engine::core::ReferenceMap& map) {
    map.Remap(topBar);
    map.Remap(playButton);
    map.Remap(upgradeButton);
}

}  // namespace Tarvix::UI::View
