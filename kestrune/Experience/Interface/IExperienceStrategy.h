#pragma once

namespace Kestrune::Experience::Interface {

// The requirement table of the experience module.
class IExperienceStrategy {
public:
    virtual ~IExperienceStrategy() = default;
    // The experience needed to complete level `nextLevel`.
    virtual int CalculateNextExperienceRequirement(int nextLevel) const = 0;
    // The highest level; 0 or less means no cap.
    virtual int MaxLevel() const = 0;
};

}  // namespace Kestrune::Experience::Interface
