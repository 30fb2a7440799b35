/*
 * Runs one end-of-stage panel as a group of tweens started together. Awake has to come first,
 * because it records where the two buttons rest before PlayAnimation moves them. Each showing
 * stops an element's earlier tweens before starting new ones, while RewindAnimation fades only the
 * canvas group and turns input off at the end. An animated element that is missing is logged and
 * skipped, so the others still play.
 */
#include "tarvix/Game/View/EndGameAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "tarvix/Game/Utilities/RectTransformExtensions.h"

namespace Tarvix::Game::View {

using engine::math::Vector2;
using engine::math::Vector3;
using engine::tween::Ease;
using engine::tween::Tweens;
using engine::ui::RectTransform;

void EndGameAnimation::Awake() {
    if (RectTransform* ad = adButton.get()) targetAdButtonPosition = ad->anchoredPosition();
    if (RectTransform* skip = skipButton.get()) targetSkipButtonPosition = skip->anchoredPosition();
    SetDefaultMessage();
}

engine::ui::Button* EndGameAnimation::AdButton() const {
    return adButton ? adButton->GetComponent<engine::ui::Button>() : nullptr;
}

engine::ui::Button* EndGameAnimation::SkipButton() const {
    return skipButton ? skipButton->GetComponent<engine::ui::Button>() : nullptr;
}

engine::tween::TweenManager& EndGameAnimation::TweenSystem() const {
    return world().System<engine::tween::TweenManager>();
}

// Both targets are needed: pivot and position tweens run on the RectTransform, scale and rotation
// tweens on its transform. Killing one would leave the other's tweens running.
void EndGameAnimation::StopTweens(RectTransform& rectTransform) const {
    TweenSystem().Kill(rectTransform);
    TweenSystem().Kill(rectTransform.transform());
}

// Callers must test the result; the error is logged here, so they can skip the element without a
// message of their own.
RectTransform* EndGameAnimation::Element(const engine::core::Ref<RectTransform>& element, const char* field) const {
    RectTransform* rect = element.get();
    if (rect == nullptr) engine::core::Log::Error("End-game panel {} has no {}.", gameObject().name(), field);
    return rect;
}

void EndGameAnimation::PlayAnimation() {
    engine::tween::TweenManager& tweens = TweenSystem();
    // Puts the skip label back if the last showing ended with the claimed message.
    SetDefaultMessage();

    if (engine::ui::CanvasGroup* group = canvasGroup.get()) {
        // A fade-out still running would otherwise finish later and switch the shown panel's input off.
        tweens.Kill(*group);
        // Starts from transparent even when a fade-out was cut short halfway. Input is on from the
        // first frame, so the buttons can be pressed while the panel is still fading in.
        group->SetAlpha(0.0f);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
        Tweens::Fade(tweens, *group, 1.0f, FADE_DURATION);
    } else {
        engine::core::Log::Error("End-game panel {} has no {}.", gameObject().name(), "canvasGroup");
    }

    if (RectTransform* t = Element(title, "title")) {
        StopTweens(*t);
        // Only the pivot is animated for the title: from 10 to 0.5 vertically, a shift of 9.5
        // times its own height. Its anchored position is not written here.
        t->SetPivot(TITLE_START_PIVOT);
        Tweens::PivotY(tweens, *t, TITLE_REST_PIVOT_Y, ANIMATION_DURATION).SetEase(Ease::OutQuad);
    }
    if (RectTransform* rays = Element(godRays, "godRays")) {
        StopTweens(*rays);
        PlayScaleAnimation(*rays);
        PlayRotateLoop(*rays);
    }
    if (RectTransform* caption = Element(rewardTitle, "rewardTitle")) {
        StopTweens(*caption);
        PlayScaleAnimation(*caption);
    }
    if (RectTransform* amount = Element(reward, "reward")) {
        StopTweens(*amount);
        PlayScaleAnimation(*amount);
    }
    SlideUp(adButton, targetAdButtonPosition, "adButton");
    SlideUp(skipButton, targetSkipButtonPosition, "skipButton");
}

// The start is measured from where the button is now, but the end is the position saved in Awake.
// A button resting at y = 200 starts at -1300 and returns to 200; one interrupted mid-slide starts
// lower and still ends at 200.
void EndGameAnimation::SlideUp(const engine::core::Ref<RectTransform>& button, Vector2 restingPosition,
                               const char* field) {
    RectTransform* rect = Element(button, field);
    if (rect == nullptr) return;
    StopTweens(*rect);
    Vector2 below = Utilities::RectTransformExtensions::GetAnchoredPositionWithOffset(*rect, 0.0f,
                                                                                      BUTTONS_START_OFFSET_Y);
    PlayLocalPositionAnimation(*rect, below, restingPosition);
}

// Without a canvas group there is nothing to fade, so the call ends after the error.
void EndGameAnimation::RewindAnimation() {
    engine::ui::CanvasGroup* group = canvasGroup.get();
    if (group == nullptr) {
        engine::core::Log::Error("End-game panel {} has no {}.", gameObject().name(), "canvasGroup");
        return;
    }
    engine::tween::TweenManager& tweens = TweenSystem();
    tweens.Kill(*group);
    // The callback runs after the fade, when the group may be gone, so it holds a Ref and checks
    // it instead of keeping a raw pointer.
    engine::core::Ref<engine::ui::CanvasGroup> fading(group);
    Tweens::Fade(tweens, *group, 0.0f, FADE_DURATION).OnComplete([fading] {
        if (engine::ui::CanvasGroup* g = fading.get()) {
            g->SetInteractable(false);
            g->SetBlocksRaycasts(false);
        }
    });
}

// The text component is looked up on the rewardText element, which is a separate field from the
// reward element that pops up. If either the element or its component is absent, nothing is
// written.
void EndGameAnimation::SetRewardText(const std::string& text) {
    if (RectTransform* holder = rewardText.get())
        if (auto* widget = holder->GetComponent<engine::ui::Text>()) widget->SetText(text);
}

void EndGameAnimation::SetDefaultMessage() {
    if (engine::ui::Text* label = skipText.get()) label->SetText(skipMessage);
}

void EndGameAnimation::SetClaimedMessage() {
    if (engine::ui::Text* label = skipText.get()) label->SetText(claimedMessage);
}

void EndGameAnimation::PlayScaleAnimation(RectTransform& rectTransform) {
    rectTransform.SetLocalScale(Vector3(0.0f, 0.0f, 0.0f));
    Tweens::Scale(TweenSystem(), rectTransform.transform(), 1.0f, ANIMATION_DURATION).SetEase(Ease::OutQuad);
}

// A plain rotation to 360 degrees would count as no turn from 0, so FastBeyond360 is needed for
// the full circle. Linear easing keeps the speed even, 72 degrees a second from a start at 0, and
// -1 repeats it without end.
void EndGameAnimation::PlayRotateLoop(RectTransform& rectTransform) {
    Tweens::Rotate(TweenSystem(), rectTransform.transform(), Vector3(0.0f, 0.0f, FULL_TURN_DEGREES), ROTATION_DURATION,
                   engine::tween::RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, engine::tween::LoopType::Restart);
}

void EndGameAnimation::PlayLocalPositionAnimation(RectTransform& rectTransform, Vector2 initialPosition,
                                                  Vector2 targetPosition) {
    rectTransform.SetAnchoredPosition(initialPosition);
    Tweens::AnchoredPosition(TweenSystem(), rectTransform, targetPosition, ANIMATION_DURATION).SetEase(Ease::OutQuad);
}

// Every Ref field of the panel is listed here; a new one must be added as well, or it is left out
// of the remapping.
void EndGameAnimation::RemapReferences(const engine::core::ReferenceMap& map) {
    map.Remap(canvasGroup);
    map.Remap(title);
    map.Remap(godRays);
    map.Remap(rewardTitle);
    map.Remap(reward);
    map.Remap(rewardText);
    map.Remap(adButton);
    map.Remap(skipButton);
    map.Remap(skipText);
}

}  // namespace Tarvix::Game::View
