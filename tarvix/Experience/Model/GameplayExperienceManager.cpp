/*
 * Owns the experience model and controller of a stage and guards gains with a stop flag. Awake
 * builds both, OnEnable relays the controller's level-ups, RestartExperience opens a stage and
 * StopExperience closes it; gains in between go to the controller.
 */
#include "tarvix/Experience/Model/GameplayExperienceManager.h"

#include "engine/core/Log.h"
#include "kestrune/Utilities/Validation.h"

namespace Tarvix::Experience::Model {

using Kestrune::Experience::Controller::ExperienceController;
using Kestrune::Utilities::Validation;

void GameplayExperienceManager::Awake() {
    if (!experienceData || !experienceStrategy || !experienceView) {
        engine::core::Log::Error("The experience manager of {} needs its experience data, strategy and view.",
                                 gameObject().name());
        // Model and controller stay null, so OnEnable subscribes to nothing and later restarts and
        // gains fail their null check.
        return;
    }
    // The model is shared: kept here for stopping level-ups, and handed to the controller.
    model = std::make_shared<Kestrune::Experience::Model::ExperienceModel>(experienceStrategy, experienceData);
    controller = std::make_unique<ExperienceController>(model, *experienceView);
}

void GameplayExperienceManager::OnEnable() {
    // The handler captures a plain this, which is why OnDisable has to clear it.
    if (controller) levelUpSubscription.Add(controller->OnLevelUp, [this](int level) { OnLevelUp.Invoke(level); });
}

void GameplayExperienceManager::OnDisable() { levelUpSubscription.Clear(); }

void GameplayExperienceManager::RestartExperience() {
    Validation::ValidateNotNull(controller.get());
    if (View::ExperienceView* view = experienceView.get()) view->PlayExperienceBarAnimation();
    // A level-up left waiting by the stage before must not open cards in this one.
    model->StopExperienceLevelUp();
    isExperienceStopped = false;
    // Reset comes before Initialize so that the controller starts from the reset data.
    experienceData->Reset();
    controller->Initialize();
}

void GameplayExperienceManager::GainExperience(int earnedExperience) {
    Validation::ValidateNotNull(controller.get());
    if (isExperienceStopped) return;
    controller->GainExperience(earnedExperience);
}

void GameplayExperienceManager::HideExperienceBar() {
    if (View::ExperienceView* view = experienceView.get()) view->RevertExperienceBarAnimation();
}

void GameplayExperienceManager::StopExperience() {
    isExperienceStopped = true;
    if (model) model->StopExperienceLevelUp();
}

}  // namespace Tarvix::Experience::Model
