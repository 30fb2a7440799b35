#pragma once

#include <vector>

#include "kestrune/Experience/Interface/IExperienceStrategy.h"
#include "tarvix/Experience/Model/ExperienceRange.h"

namespace Tarvix::Experience::Model {

// The game's requirement table: the first range containing a level gives what it needs; levels beyond
// the table keep the last range's requirement.
class ExperienceStrategy : public Kestrune::Experience::Interface::IExperienceStrategy {
public:
    std::vector<ExperienceRange> experienceRanges;
    int maxLevel = 0;

    // Raises "Invalid experience ranges" without ranges and "Invalid next level parameter" for a
    // negative level.
    int CalculateNextExperienceRequirement(int nextLevel) const override;
    int MaxLevel() const override { return maxLevel; }
};

}  // namespace Tarvix::Experience::Model
