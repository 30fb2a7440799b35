/*
 * Animates the experience bar, its star markers and the panel that holds them. UpdateExperienceBar
 * tweens the slider, and CompleteFill then updates the stars, raises experienceBarUpdated and, for
 * a full bar, schedules EmptyBar. ShowLevel lays out markers for the new requirement. The panel
 * slides between a hidden and a shown position, both taken once by PlacePanel. Tween callbacks go
 * through weak handles because a tween may outlive what it animates.
 */
#include "tarvix/Experience/View/ExperienceView.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace Tarvix::Experience::View {

using engine::core::GameObject;
using engine::core::Ref;
using engine::tween::Tweens;
using engine::tween::TweenManager;

// Settings and references are copied, but stars, shownStars and panelPlaced are left out, so the
// copy does not share the source's markers.
ExperienceView::ExperienceView(const ExperienceView& other)
    : Component(other),
      IExperienceView(other),
      levelText(other.levelText),
      levelTextPrefix(other.levelTextPrefix),
      experienceBarContainer(other.experienceBarContainer),
      experienceBar(other.experienceBar),
      star(other.star),
      starInactive(other.starInactive),
      starActive(other.starActive),
      experienceBarWidth(other.experienceBarWidth),
      experienceBarInitialPosition(other.experienceBarInitialPosition),
      experienceBarTargetPosition(other.experienceBarTargetPosition),
      experienceBarUpdateDuration(other.experienceBarUpdateDuration),
      experienceCompleteDelay(other.experienceCompleteDelay) {}

void ExperienceView::Awake() {
    // SetupStars spaces the markers by this width; without a RectTransform on the bar, the value
    // already set is kept.
    if (experienceBar)
        if (auto* rect = experienceBar->GetComponent<engine::ui::RectTransform>()) experienceBarWidth = rect->rect().width;
}

void ExperienceView::Start() { PlacePanel(); }

void ExperienceView::PlacePanel() {
    if (panelPlaced || !experienceBarContainer) return;
    // Set for good, because a second run would take the hidden position for the target and move
    // the panel one SLIDE_DISTANCE further.
    panelPlaced = true;
    experienceBarTargetPosition = experienceBarContainer->anchoredPosition();
    experienceBarInitialPosition = experienceBarTargetPosition + engine::math::Vector2{0.0f, SLIDE_DISTANCE};
    experienceBarContainer->SetAnchoredPosition(experienceBarInitialPosition);
    experienceBarContainer->gameObject().SetActive(false);
}

void ExperienceView::ShowExperienceEarned(int) {}

void ExperienceView::UpdateExperienceBar(int currentExperience, int experienceToNextLevel) {
    engine::ui::Slider* bar = experienceBar.get();
    if (bar == nullptr) {
        engine::core::Log::Error("The experience view of {} has no bar.", gameObject().name());
        return;
    }
    // A level that needs nothing shows a full bar.
    const float target = experienceToNextLevel > 0
                             ? static_cast<float>(currentExperience) / static_cast<float>(experienceToNextLevel)
                             : 1.0f;
    TweenManager& tweens = world().System<TweenManager>();
    // An earlier fill still running would fight the new one over the slider.
    tweens.Kill(*bar);
    Ref<ExperienceView> self(this);
    Tweens::SliderValue(tweens, *bar, target, experienceBarUpdateDuration)
        .OnComplete([self, currentExperience, experienceToNextLevel, target] {
            if (ExperienceView* view = self.get()) view->CompleteFill(currentExperience, experienceToNextLevel, target);
        });
}

void ExperienceView::CompleteFill(int currentExperience, int experienceToNextLevel, float target) {
    // A full bar stays visible for experienceCompleteDelay before it is emptied; the stars and the
    // event below don't wait for that.
    if (target >= 1.0f) {
        Ref<ExperienceView> self(this);
        world()
            .System<TweenManager>()
            .DelayedCall(experienceCompleteDelay, [self] {
                if (ExperienceView* view = self.get()) view->EmptyBar();
            }, true)
            .SetTarget(*this);
    }
    UpdateStarsProgress(currentExperience, experienceToNextLevel);
    experienceBarUpdated.Invoke();
}

void ExperienceView::EmptyBar() {
    if (engine::ui::Slider* bar = experienceBar.get()) bar->SetValue(0.0f);
    ResetStars();
}

void ExperienceView::ShowLevel(int level, int experienceToNextLevel) {
    if (engine::ui::Text* text = levelText.get()) text->SetText(levelTextPrefix + std::to_string(level));
    SetupStars(experienceToNextLevel);
}

void ExperienceView::SetExperienceBarVisibility(bool active) {
    if (active) PlayExperienceBarAnimation();
    else RevertExperienceBarAnimation();
}

void ExperienceView::PlayExperienceBarAnimation() {
    engine::ui::RectTransform* panel = experienceBarContainer.get();
    if (panel == nullptr) return;
    // Needed here as well as in Start, since a slide may be asked for before Start has run, when
    // the two positions are not taken yet.
    PlacePanel();
    TweenManager& tweens = world().System<TweenManager>();
    // A slide-out still running must not hide the panel once it has slid in.
    tweens.Kill(*panel);
    // Starts from the hidden position even when the panel was partway, so the slide-in covers the
    // full distance.
    panel->SetAnchoredPosition(experienceBarInitialPosition);
    panel->gameObject().SetActive(true);
    Tweens::AnchoredPosition(tweens, *panel, experienceBarTargetPosition, SLIDE_SECONDS).SetEase(engine::tween::Ease::OutQuad);
}

void ExperienceView::RevertExperienceBarAnimation() {
    engine::ui::RectTransform* panel = experienceBarContainer.get();
    if (panel == nullptr) return;
    PlacePanel();
    TweenManager& tweens = world().System<TweenManager>();
    // Drops a slide-in still in progress, so the slide-out starts from wherever the panel is now.
    tweens.Kill(*panel);
    Ref<engine::ui::RectTransform> hidden(panel);
    Tweens::AnchoredPosition(tweens, *panel, experienceBarInitialPosition, SLIDE_SECONDS)
        .SetEase(engine::tween::Ease::OutQuad)
        .OnComplete([hidden] {
            // Deactivated only once the slide has ended, or the panel would vanish before moving.
            if (engine::ui::RectTransform* rect = hidden.get()) rect->gameObject().SetActive(false);
        });
}

void ExperienceView::SetStarSprite(GameObject& marker, const engine::ui::Sprite& sprite) const {
    if (auto* image = marker.GetComponentInChildren<engine::ui::Image>(true)) image->SetSprite(sprite);
}

void ExperienceView::SetupStars(int experienceToNextLevel) {
    // All markers are hidden first, as the level before may have used more of them.
    for (const Ref<GameObject>& marker : stars)
        if (marker) marker->SetActive(false);
    shownStars = 0;
    // A requirement below 2 has no inner steps to mark.
    if (experienceToNextLevel < 2) return;
    engine::ui::Slider* bar = experienceBar.get();
    if (bar == nullptr) return;

    // Markers stand between the steps, not at the bar's ends: a requirement of 5 needs 4.
    const int needed = experienceToNextLevel - 1;
    // Markers are kept from level to level; only the missing ones are created.
    while (static_cast<int>(stars.size()) < needed && star)
        stars.emplace_back(&world().Instantiate(*star, &bar->transform()));
    // Markers beyond this level's count stay hidden: shown, they would lie past the bar's right end.
    const int shown = std::min(needed, static_cast<int>(stars.size()));
    const float width = experienceBarWidth;
    for (int i = 0; i < shown; ++i) {
        GameObject* marker = stars[static_cast<std::size_t>(i)].get();
        if (marker == nullptr) continue;
        marker->SetActive(true);
        SetStarSprite(*marker, starInactive);
        marker->transform().SetParent(&bar->transform(), false);
        // Steps of width / requirement, shifted left by half the width: a width of 200 and a
        // requirement of 5 give x = -60, -20, 20 and 60.
        const float x = width / static_cast<float>(experienceToNextLevel) * static_cast<float>(i + 1) - width * 0.5f;
        marker->transform().SetLocalPosition({x, 0.0f, 0.0f});
    }
    shownStars = shown;
}

void ExperienceView::UpdateStarsProgress(int currentExperience, int experienceToNextLevel) {
    if (experienceToNextLevel < 2) return;
    const float share = static_cast<float>(currentExperience) / static_cast<float>(experienceToNextLevel);
    // Rounding up lights one star per point when all markers are shown: 2 of 5 with 4 stars gives
    // 0.4 * 4 = 1.6, so 2 are lit.
    const int lit = static_cast<int>(std::ceil(share * static_cast<float>(shownStars)));
    for (int i = 0; i < shownStars; ++i)
        if (GameObject* marker = stars[static_cast<std::size_t>(i)].get())
            SetStarSprite(*marker, i < lit ? starActive : starInactive);
}

void ExperienceView::ResetStars() {
    // Runs over hidden markers too, not just the first shownStars.
    for (const Ref<GameObject>& marker : stars)
        if (marker) SetStarSprite(*marker, starInactive);
}

void ExperienceView::RemapReferences(const engine::core::ReferenceMap& map) {
    map.Remap(levelText);
    map.Remap(experienceBarContainer);
    map.Remap(experienceBar);
    map.Remap(star);
}

}  // namespace Tarvix::Experience::View
