#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "kestrune/Experience/Interface/IExperienceView.h"

namespace Tarvix::Experience::View {

// The experience bar at the top of the screen: a slider filling towards the next level, star markers
// dividing it into one section per experience point, the level caption, and the panel sliding in and
// out. A full bar is emptied shortly after on real time, so it empties while the card choice pauses
// the game.
class ExperienceView : public engine::core::Component, public Kestrune::Experience::Interface::IExperienceView {
public:
    // The hidden panel sits this far above its shown place.
    static constexpr float SLIDE_DISTANCE = 300.0f;
    static constexpr float SLIDE_SECONDS = 0.6f;

    engine::core::Ref<engine::ui::Text> levelText;
    std::string levelTextPrefix = "LEVEL ";
    engine::core::Ref<engine::ui::RectTransform> experienceBarContainer;
    // Values 0 to 1.
    engine::core::Ref<engine::ui::Slider> experienceBar;
    // Copied for each new marker; the copy's image (on it or below it) shows the star.
    engine::core::Ref<engine::core::GameObject> star;
    engine::ui::Sprite starInactive;
    engine::ui::Sprite starActive;
    // The bar's width, measured when the view is created.
    float experienceBarWidth = 0.0f;
    engine::math::Vector2 experienceBarInitialPosition;
    engine::math::Vector2 experienceBarTargetPosition;
    float experienceBarUpdateDuration = 0.3f;
    float experienceCompleteDelay = 0.15f;

    ExperienceView() = default;
    // A copy carries the settings; its markers and listeners are its own.
    ExperienceView(const ExperienceView& other);

    // Every marker made so far; the list only grows.
    const std::vector<engine::core::Ref<engine::core::GameObject>>& Stars() const { return stars; }
    // The markers shown for the current level: the first n − 1 of the list.
    int ShownStarCount() const { return shownStars; }

    void ShowExperienceEarned(int experience) override;
    // Tweens the bar to c ÷ n; a fill still running is replaced, so the notification at its end means
    // the bar shows the latest value.
    void UpdateExperienceBar(int currentExperience, int experienceToNextLevel) override;
    void ShowLevel(int level, int experienceToNextLevel) override;
    engine::core::Event<>& OnExperienceBarUpdated() override { return experienceBarUpdated; }

    void SetExperienceBarVisibility(bool active);
    void PlayExperienceBarAnimation();
    void RevertExperienceBarAnimation();
    void SetupStars(int experienceToNextLevel);
    void UpdateStarsProgress(int currentExperience, int experienceToNextLevel);
    void ResetStars();

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Awake() override;
    void Start() override;

private:
    // Takes the panel's laid-out place as its shown place and hides it above; once.
    void PlacePanel();
    void CompleteFill(int currentExperience, int experienceToNextLevel, float target);
    void EmptyBar();
    void SetStarSprite(engine::core::GameObject& marker, const engine::ui::Sprite& sprite) const;

    std::vector<engine::core::Ref<engine::core::GameObject>> stars;
    int shownStars = 0;
    bool panelPlaced = false;
    engine::core::Event<> experienceBarUpdated;
};

}  // namespace Tarvix::Experience::View
