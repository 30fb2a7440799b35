#pragma once

namespace Kestrune::Experience::Model {

// The experience of the stage being played: the level, what has been gathered towards the next one and
// what that level needs. Run-time values only; nothing here is saved.
class ExperienceData {
public:
    int CurrentLevel() const { return currentLevel; }
    void SetCurrentLevel(int value) { currentLevel = value; }
    int CurrentExperience() const { return currentExperience; }
    void SetCurrentExperience(int value) { currentExperience = value; }
    int ExperienceToNextLevel() const { return experienceToNextLevel; }
    void SetExperienceToNextLevel(int value) { experienceToNextLevel = value; }

    // Level 1 with nothing gathered, needing 1: the first point of a stage completes level 1.
    void Reset() {
        experienceToNextLevel = 1;
        currentLevel = 1;
        currentExperience = 0;
    }

private:
    int currentLevel = 1;
    int currentExperience = 0;
    int experienceToNextLevel = 1;
};

}  // namespace Kestrune::Experience::Model
