/*
 * Looks a level up in a list of ranges, in list order, so where ranges overlap the earlier one
 * wins.
 */
#include "tarvix/Experience/Model/ExperienceStrategy.h"

#include <stdexcept>

namespace Tarvix::Experience::Model {

int ExperienceStrategy::CalculateNextExperienceRequirement(int nextLevel) const {
    if (experienceRanges.empty()) throw std::invalid_argument("Invalid experience ranges");
    if (nextLevel < 0) throw std::invalid_argument("Invalid next level parameter");
    for (const ExperienceRange& range : experienceRanges)
        if (range.fromLevel <= nextLevel && nextLevel <= range.toLevel) return range.xpRequired;
    // A level in a gap between ranges ends up here too.
    return experienceRanges.back().xpRequired;
}

}  // namespace Tarvix::Experience::Model
