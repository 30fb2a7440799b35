#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "kestrune/Experience/Controller/ExperienceController.h"
#include "kestrune/Experience/Model/ExperienceData.h"
#include "kestrune/Experience/Model/ExperienceModel.h"
#include "tarvix/Experience/Model/ExperienceStrategy.h"
#include "tarvix/Experience/View/ExperienceView.h"

namespace Tarvix::Experience::Model {

// The stage's experience: builds the experience module over the scene's data, table and bar, forwards
// the game flow's gains, restarts it at every stage start and passes each announced level-up on.
// Give it its data, strategy and view before its object is activated.
class GameplayExperienceManager : public engine::core::Component {
public:
    // The new level, once the bar has shown it.
    engine::core::Event<int> OnLevelUp;
    std::shared_ptr<Kestrune::Experience::Model::ExperienceData> experienceData;
    std::shared_ptr<ExperienceStrategy> experienceStrategy;
    engine::core::Ref<View::ExperienceView> experienceView;

    GameplayExperienceManager() = default;
    GameplayExperienceManager(const GameplayExperienceManager&) = delete;
    GameplayExperienceManager& operator=(const GameplayExperienceManager&) = delete;

    // Slides the bar in and starts the stage's experience from level 1. A level-up of the previous stage
    // still waiting for the bar is dropped, and gains count again after StopExperience.
    void RestartExperience();
    // Raises "Object of type ... is null" without a controller; ignored after StopExperience.
    void GainExperience(int earnedExperience);
    void HideExperienceBar();
    // The stage is over: gains are ignored and a level-up still waiting for the bar is never announced,
    // until the next RestartExperience.
    void StopExperience();
    bool IsExperienceStopped() const { return isExperienceStopped; }

    Kestrune::Experience::Model::ExperienceModel* experienceModel() const { return model.get(); }
    Kestrune::Experience::Controller::ExperienceController* experienceController() const { return controller.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Kestrune::Experience::Model::ExperienceModel> model;
    std::unique_ptr<Kestrune::Experience::Controller::ExperienceController> controller;
    bool isExperienceStopped = false;
    engine::core::Subscriptions levelUpSubscription;
};

}  // namespace Tarvix::Experience::Model
