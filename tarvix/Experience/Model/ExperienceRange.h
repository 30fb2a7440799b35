#pragma once

namespace Tarvix::Experience::Model {

// Levels fromLevel to toLevel (both included) each need xpRequired experience.
struct ExperienceRange {
    int fromLevel = 0;
    int toLevel = 0;
    int xpRequired = 0;
};

}  // namespace Tarvix::Experience::Model
