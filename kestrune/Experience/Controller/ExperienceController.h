#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "kestrune/Experience/Interface/IExperienceView.h"
#include "kestrune/Experience/Model/ExperienceModel.h"

namespace Kestrune::Experience::Controller {

// Wires the model to its view: gains move the bar, the bar's notifications release the waiting level-up,
// and each announced level-up shows the new level before it is passed on.
class ExperienceController {
public:
    engine::core::Event<int> OnLevelUp;

    // The view may be a scene component: once it is gone, the controller skips what it would show.
    ExperienceController(std::shared_ptr<Model::ExperienceModel> model, Interface::IExperienceView& view);
    ExperienceController(const ExperienceController&) = delete;
    ExperienceController& operator=(const ExperienceController&) = delete;

    Model::ExperienceModel& model() const { return *model_; }
    // Null once a view that is a scene object has been destroyed.
    Interface::IExperienceView* view() const;

    // Shows the data as it stands, then runs the level-up sequence once.
    void Initialize();
    void GainExperience(int earnedExperience);

private:
    void HandleLevelUp(int level, int experienceToNextLevel);
    Interface::IExperienceView* ViewOrLog() const;

    std::shared_ptr<Model::ExperienceModel> model_;
    Interface::IExperienceView* view_;
    engine::core::Ref<engine::core::Object> viewObject_;
    bool viewIsSceneObject_ = false;
    engine::core::Subscriptions subscriptions;
};

}  // namespace Kestrune::Experience::Controller
