#pragma once

#include "engine/core/Event.h"

namespace Kestrune::Experience::Interface {

// What the experience module shows: the bar, the level and the gains.
class IExperienceView {
public:
    virtual ~IExperienceView() = default;
    virtual void ShowExperienceEarned(int experience) = 0;
    virtual void ShowLevel(int level, int experienceToNextLevel) = 0;
    virtual void UpdateExperienceBar(int currentExperience, int experienceToNextLevel) = 0;
    // Raised by the view when the bar has caught up with the latest value it was given.
    virtual engine::core::Event<>& OnExperienceBarUpdated() = 0;
};

}  // namespace Kestrune::Experience::Interface
