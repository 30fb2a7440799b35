#pragma once

#include <memory>
#include <vector>

#include "tarvix/Serpent/Model/HealthStrategy.h"

namespace Tarvix::Serpent::Controller {

// Splits a stage's total serpent health into segment shares that grow by 2 % from one to the next and
// shuffles them with the stage's seed, so every stage has the same mix of weak and strong segments.
class HealthManager {
public:
    // Growth of one share over the one before it.
    static constexpr float HEALTH_DISTRIBUTION_BASE = 1.02f;

    explicit HealthManager(std::shared_ptr<const Model::HealthStrategy> healthStrategy);

    // Remaining shares, in draw order.
    const std::vector<float>& HealthList() const { return healthList; }

    // Re-seeds the shared generator with `seed`: every draw of the serpent's construction that follows is
    // fixed by it. Throws when no health strategy is set.
    void InitializeHealthList(int stage, int numberOfSegments, int seed);
    // Takes the first share, truncated toward zero. Throws when the list is empty.
    int GetRandomHealth();

private:
    std::shared_ptr<const Model::HealthStrategy> healthStrategy;
    std::vector<float> healthList;
};

}  // namespace Tarvix::Serpent::Controller
