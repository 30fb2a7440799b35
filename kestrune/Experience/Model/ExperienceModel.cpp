/*
 * Adds up experience and turns it into level-ups that are announced one at a time. A gain or a
 * direct request starts a sequence, which raises the level in the data at once, then waits for a
 * bar notification before it raises OnLevelUp and looks for another level-up. Listeners may call
 * back into the model during an event, so the steps compare runningSequence with their own
 * sequence before they go on.
 */
#include "kestrune/Experience/Model/ExperienceModel.h"

#include <exception>

#include "engine/core/Log.h"

namespace Kestrune::Experience::Model {

// Both pointers must be set: they are used right here, through the members, as the parameters have
// been moved from.
ExperienceModel::ExperienceModel(std::shared_ptr<const Interface::IExperienceStrategy> strategy,
                                 std::shared_ptr<ExperienceData> data)
    : strategy_(std::move(strategy)), data_(std::move(data)) {
    data_->SetExperienceToNextLevel(strategy_->CalculateNextExperienceRequirement(data_->CurrentLevel()));
}

void ExperienceModel::GainExperience(int earnedExperience) {
    if (MaxLevel() > 0 && CurrentLevel() >= MaxLevel()) return;
    data_->SetCurrentExperience(data_->CurrentExperience() + earnedExperience);
    OnExperienceGained.Invoke(CurrentExperience(), ExperienceToNextLevel());
    ProcessExperienceLevelUp();
}

bool ExperienceModel::IsLevelUpDue() const {
    // The cap holds for surplus too: gathered experience never lifts the level past it.
    if (MaxLevel() > 0 && CurrentLevel() >= MaxLevel()) return false;
    // Meeting the requirement exactly is enough: 1 gathered of 1 needed is due.
    return CurrentExperience() >= ExperienceToNextLevel();
}

std::shared_ptr<const LevelUpSequence> ExperienceModel::ProcessExperienceLevelUp() {
    // The running sequence checks for a further level-up after each announcement.
    if (runningSequence) return runningSequence;
    auto sequence = std::make_shared<LevelUpSequence>();
    // Stored before the first turn, so a listener that gains experience during it joins this
    // sequence instead of starting a second.
    runningSequence = sequence;
    ContinueLevelUp(sequence);
    return sequence;
}

void ExperienceModel::ContinueLevelUp(const std::shared_ptr<LevelUpSequence>& sequence) {
    try {
        if (!IsLevelUpDue()) {
            sequence->Finish(LevelUpSequence::Status::Completed);
            runningSequence.reset();
            return;
        }
        LevelUp();
    } catch (...) {
        Fail(sequence);
        return;
    }
    // A listener of the bar may have stopped the sequence.
    if (runningSequence != sequence) return;
    // Subscribed after LevelUp has raised its event, so it takes a later bar notification to
    // release the announcement.
    barWait = OnExperienceBarUpdated.Subscribe([this, sequence] { AnnounceLevelUp(sequence); });
}

void ExperienceModel::LevelUp() {
    // The bar shows full first, with the values before the level-up.
    OnExperienceGained.Invoke(CurrentExperience(), ExperienceToNextLevel());
    // Kept before the requirement changes, as it is what the level cost. With 5 gathered and 1
    // needed at level 1, level 2 starts with 4.
    const int completed = ExperienceToNextLevel();
    data_->SetCurrentLevel(CurrentLevel() + 1);
    data_->SetCurrentExperience(CurrentExperience() - completed);
    data_->SetExperienceToNextLevel(strategy_->CalculateNextExperienceRequirement(CurrentLevel()));
}

void ExperienceModel::AnnounceLevelUp(const std::shared_ptr<LevelUpSequence>& sequence) {
    if (runningSequence != sequence) return;
    // One wait serves one announcement; a further bar notification must not announce the same
    // level again.
    OnExperienceBarUpdated.Unsubscribe(barWait);
    barWait = 0;
    try {
        OnLevelUp.Invoke(CurrentLevel(), ExperienceToNextLevel());
    } catch (...) {
        Fail(sequence);
        return;
    }
    // Stopped, or stopped and started again, by a listener of the announcement.
    if (runningSequence != sequence) return;
    ContinueLevelUp(sequence);
}

void ExperienceModel::Fail(const std::shared_ptr<LevelUpSequence>& sequence) {
    // Has to run inside a catch block, where there is a current exception. It is rethrown below to
    // reach its message.
    std::exception_ptr error = std::current_exception();
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        engine::core::Log::Error("The level-up sequence stopped: {}", e.what());
    } catch (...) {
        engine::core::Log::Error("The level-up sequence stopped by an unknown error.");
    }
    sequence->Finish(LevelUpSequence::Status::Faulted, error);
    // A listener may have stopped this sequence and started another, which must stay registered.
    if (runningSequence == sequence) runningSequence.reset();
}

void ExperienceModel::NotifyExperienceLevelUpdated() { OnExperienceBarUpdated.Invoke(); }

void ExperienceModel::StopExperienceLevelUp() {
    if (barWait != 0) OnExperienceBarUpdated.Unsubscribe(barWait);
    barWait = 0;
    if (runningSequence) {
        runningSequence->Finish(LevelUpSequence::Status::Stopped);
        runningSequence.reset();
    }
}

}  // namespace Kestrune::Experience::Model
