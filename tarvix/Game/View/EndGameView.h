#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "tarvix/Game/View/EndGameAnimation.h"

namespace Tarvix::Game::View {

// The end-of-stage screen: a win panel and a lose panel. It shows what the end-of-stage controller tells
// it and reports the ad button's clicks; the controller decides what they lead to.
class EndGameView : public engine::core::Component {
public:
    static constexpr float ACTIVE_AD_BUTTON_ALPHA = 1.0f;
    static constexpr float INACTIVE_AD_BUTTON_ALPHA = 0.6f;

    // A click on either panel's ad button.
    engine::core::Event<> OnAdButtonClicked;
    engine::core::Ref<EndGameAnimation> winAnimation;
    engine::core::Ref<EndGameAnimation> loseAnimation;

    engine::ui::Button* WinSkipButton() const;
    engine::ui::Button* LoseSkipButton() const;

    // The reward goes into both panels; only the named one is shown.
    void ShowWinAnimation(int reward);
    void ShowLoseAnimation(int reward);
    // The reward as plain digits in both panels.
    void SetRewardText(int reward);
    // Both skip labels read the claimed message.
    void SetClaimedText();
    void EnableAdButton();
    void DisableAdButton();
    // An active button takes clicks at full opacity; an inactive one refuses them, dimmed to 0.6.
    void SetAdButtonActive(engine::ui::Button* button, bool active);
    // Both panels fade out.
    void RewindAnimations();

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Awake() override;

private:
    engine::core::Subscriptions adButtonClicks_;
};

}  // namespace Tarvix::Game::View
