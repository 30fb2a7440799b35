#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "kestrune/Experience/Interface/IExperienceStrategy.h"
#include "kestrune/Experience/Model/ExperienceData.h"
#include "kestrune/Experience/Model/LevelUpSequence.h"

namespace Kestrune::Experience::Model {

// Experience within a stage: gains add up, and each time the requirement is reached the level rises at
// once, the surplus carries over, and the level-up is announced only after the bar has shown the full
// bar (its next OnExperienceBarUpdated).
//
// One level-up sequence runs at a time. A gain that completes another level while a level-up waits for
// the bar is taken up by the running sequence after its announcement, so level-ups are announced one
// by one, each after its own bar, never two in one notification.
class ExperienceModel {
public:
    // Current experience and the requirement, whenever the bar should move.
    engine::core::Event<int, int> OnExperienceGained;
    // The new level and its requirement, once the bar has caught up.
    engine::core::Event<int, int> OnLevelUp;
    engine::core::Event<> OnExperienceBarUpdated;

    // Sets the data's requirement for its current level (the lookup may raise).
    ExperienceModel(std::shared_ptr<const Interface::IExperienceStrategy> strategy, std::shared_ptr<ExperienceData> data);
    ExperienceModel(const ExperienceModel&) = delete;
    ExperienceModel& operator=(const ExperienceModel&) = delete;

    const Interface::IExperienceStrategy& strategy() const { return *strategy_; }
    ExperienceData& data() const { return *data_; }
    int ExperienceToNextLevel() const { return data_->ExperienceToNextLevel(); }
    int CurrentExperience() const { return data_->CurrentExperience(); }
    int CurrentLevel() const { return data_->CurrentLevel(); }
    int MaxLevel() const { return strategy_->MaxLevel(); }

    // Dropped without any event at the maximum level; otherwise added, shown, and the level-up sequence
    // started (or left to the one running).
    void GainExperience(int earnedExperience);
    // Levels up while the requirement is met and the cap allows, one level-up at a time, each announced
    // after the next bar notification. Returns the running sequence when there is one.
    std::shared_ptr<const LevelUpSequence> ProcessExperienceLevelUp();
    void NotifyExperienceLevelUpdated();
    // Ends the running sequence where it is: a level-up it is waiting to announce is never announced.
    // For the end of a stage and before the next one starts.
    void StopExperienceLevelUp();

    bool IsLevelUpRunning() const { return runningSequence != nullptr; }

private:
    bool IsLevelUpDue() const;
    void LevelUp();
    // One turn of the sequence: level up and wait for the bar, or end.
    void ContinueLevelUp(const std::shared_ptr<LevelUpSequence>& sequence);
    void AnnounceLevelUp(const std::shared_ptr<LevelUpSequence>& sequence);
    void Fail(const std::shared_ptr<LevelUpSequence>& sequence);

    std::shared_ptr<const Interface::IExperienceStrategy> strategy_;
    std::shared_ptr<ExperienceData> data_;
    std::shared_ptr<LevelUpSequence> runningSequence;
    // The one-shot wait of the running sequence for the bar; 0 when none.
    engine::core::SubscriptionToken barWait = 0;
};

}  // namespace Kestrune::Experience::Model
