/*
 * Passes the controller's calls on to the win and lose panels and merges their ad button clicks
 * into one event. Text and button state go to both panels, so they match whichever is shown. A
 * missing panel is skipped, and the other one still works.
 */
#include "tarvix/Game/View/EndGameView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/ui/CanvasGroup.h"

namespace Tarvix::Game::View {

// A panel without an ad button is logged and passed over, so the other panel's clicks are still
// reported. OnAdButtonClicked does not say which panel was clicked.
void EndGameView::Awake() {
    for (EndGameAnimation* panel : {winAnimation.get(), loseAnimation.get()}) {
        engine::ui::Button* button = panel != nullptr ? panel->AdButton() : nullptr;
        if (button == nullptr) {
            engine::core::Log::Error("End-game screen {} is missing a panel's ad button.", gameObject().name());
            continue;
        }
        adButtonClicks_.Add(button->onClick, [this] { OnAdButtonClicked.Invoke(); });
    }
}

engine::ui::Button* EndGameView::WinSkipButton() const { return winAnimation ? winAnimation->SkipButton() : nullptr; }

engine::ui::Button* EndGameView::LoseSkipButton() const {
    return loseAnimation ? loseAnimation->SkipButton() : nullptr;
}

void EndGameView::ShowWinAnimation(int reward) {
    SetRewardText(reward);
    if (EndGameAnimation* panel = winAnimation.get()) panel->PlayAnimation();
}

void EndGameView::ShowLoseAnimation(int reward) {
    SetRewardText(reward);
    if (EndGameAnimation* panel = loseAnimation.get()) panel->PlayAnimation();
}

void EndGameView::SetRewardText(int reward) {
    const std::string digits = std::to_string(reward);
    for (EndGameAnimation* panel : {winAnimation.get(), loseAnimation.get()})
        if (panel != nullptr) panel->SetRewardText(digits);
}

// Call this after the panel is shown: PlayAnimation puts the skip message back at the start of
// each showing.
void EndGameView::SetClaimedText() {
    for (EndGameAnimation* panel : {winAnimation.get(), loseAnimation.get()})
        if (panel != nullptr) panel->SetClaimedMessage();
}

void EndGameView::EnableAdButton() {
    for (EndGameAnimation* panel : {winAnimation.get(), loseAnimation.get()})
        if (panel != nullptr) SetAdButtonActive(panel->AdButton(), true);
}

void EndGameView::DisableAdButton() {
    for (EndGameAnimation* panel : {winAnimation.get(), loseAnimation.get()})
        if (panel != nullptr) SetAdButtonActive(panel->AdButton(), false);
}

// Showing a panel does not change this state, so a disabled button stays disabled until
// EnableAdButton is called.
void EndGameView::SetAdButtonActive(engine::ui::Button* button, bool active) {
    if (button == nullptr) {
        engine::core::Log::Error("End-game screen {} has no ad button to switch.", gameObject().name());
        return;
    }
    // Set before the canvas group is looked up, so a button without one still switches and only
    // the dimming is lost.
    button->SetInteractable(active);
    auto* group = button->GetComponent<engine::ui::CanvasGroup>();
    if (group == nullptr) {
        engine::core::Log::Error("Ad button {} has no canvas group to dim.", button->gameObject().name());
        return;
    }
    group->SetAlpha(active ? ACTIVE_AD_BUTTON_ALPHA : INACTIVE_AD_BUTTON_ALPHA);
}

// The view keeps no note of which panel is up, so both are rewound; the hidden one just fades from
// 0 to 0.
void EndGameView::RewindAnimations() {
    for (EndGameAnimation* panel : {winAnimation.get(), loseAnimation.get()})
        if (panel != nullptr) panel->RewindAnimation();
}

void EndGameView::RemapReferences(const engine::core::ReferenceMap& map) {
    map.Remap(winAnimation);
    map.Remap(loseAnimation);
}

}  // namespace Tarvix::Game::View
