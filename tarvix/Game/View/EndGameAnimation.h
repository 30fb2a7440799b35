#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::tween {
class TweenManager;
}

namespace Tarvix::Game::View {

// One panel of the end-of-stage screen (win or lose): fades in with its title dropping into place, the
// god rays popping up and turning, the reward popping up and the ad and skip buttons sliding up from
// below; fades out again when the player leaves it.
class EndGameAnimation : public engine::core::Component {
public:
    static constexpr float ANIMATION_DURATION = 1.0f;
    static constexpr float FADE_DURATION = 1.0f;
    static constexpr engine::math::Vector2 TITLE_START_PIVOT{0.5f, 10.0f};
    static constexpr float TITLE_REST_PIVOT_Y = 0.5f;
    static constexpr float BUTTONS_START_OFFSET_Y = -1500.0f;
    static constexpr float ROTATION_DURATION = 5.0f;
    static constexpr float FULL_TURN_DEGREES = 360.0f;

    std::string skipMessage = "SKIP THIS";
    std::string claimedMessage = "CLAIM REWARD";
    engine::core::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::core::Ref<engine::ui::RectTransform> title;
    engine::core::Ref<engine::ui::RectTransform> godRays;
    engine::core::Ref<engine::ui::RectTransform> rewardTitle;
    engine::core::Ref<engine::ui::RectTransform> reward;
    engine::core::Ref<engine::ui::RectTransform> rewardText;
    engine::core::Ref<engine::ui::RectTransform> adButton;
    engine::core::Ref<engine::ui::RectTransform> skipButton;
    engine::core::Ref<engine::ui::Text> skipText;
    // Resting positions of the two buttons, taken from the layout when the panel is created.
    engine::math::Vector2 targetAdButtonPosition{0.0f, 0.0f};
    engine::math::Vector2 targetSkipButtonPosition{0.0f, 0.0f};

    // The button components on the ad and skip button elements, or null.
    engine::ui::Button* AdButton() const;
    engine::ui::Button* SkipButton() const;

    // Shows the panel: every element animates in at once and the panel takes input.
    void PlayAnimation();
    // Fades the panel out; it stops taking input only once the fade has finished.
    void RewindAnimation();
    void SetRewardText(const std::string& text);
    void SetDefaultMessage();
    void SetClaimedMessage();

    // Scale 0, then to 1 over a second, out-quad.
    void PlayScaleAnimation(engine::ui::RectTransform& rectTransform);
    // An endless linear turn about the screen axis from the current angle to 360 degrees, 5 s a turn.
    void PlayRotateLoop(engine::ui::RectTransform& rectTransform);
    // Placed at `initialPosition`, then moved to `targetPosition` over a second, out-quad.
    void PlayLocalPositionAnimation(engine::ui::RectTransform& rectTransform, engine::math::Vector2 initialPosition,
                                    engine::math::Vector2 targetPosition);

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Awake() override;

private:
    engine::tween::TweenManager& TweenSystem() const;
    // The element's tweens from an earlier showing stop, so a new showing never fights an old one and
    // the god rays keep one rotation however often the panel is shown.
    void StopTweens(engine::ui::RectTransform& rectTransform) const;
    // The element, or null with an error naming the missing field.
    engine::ui::RectTransform* Element(const engine::core::Ref<engine::ui::RectTransform>& element,
                                       const char* field) const;
    void SlideUp(const engine::core::Ref<engine::ui::RectTransform>& button, engine::math::Vector2 restingPosition,
                 const char* field);
};

}  // namespace Tarvix::Game::View
