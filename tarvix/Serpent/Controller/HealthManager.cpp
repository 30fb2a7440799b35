/*
 * Prepares a shuffled list of health shares for a stage, then hands them out one by one.
 * InitializeHealthList has to run before GetRandomHealth, which removes what it returns.
 */
#include "tarvix/Serpent/Controller/HealthManager.h"

#include <stdexcept>

#include "engine/core/Random.h"
#include "kestrune/Utilities/ListExtensions.h"
#include "kestrune/Utilities/Validation.h"
#include "tarvix/Player/Damage/Utilities/WholeNumbers.h"

namespace Tarvix::Serpent::Controller {

using Kestrune::Utilities::ListExtensions;

HealthManager::HealthManager(std::shared_ptr<const Model::HealthStrategy> strategy)
    : healthStrategy(std::move(strategy)) {}

void HealthManager::InitializeHealthList(int stage, int numberOfSegments, int seed) {
    Kestrune::Utilities::Validation::ValidateNotNull(healthStrategy.get());
    // Seeding comes before the shuffle, so the same seed and inputs give the same draw order.
    engine::core::Random::init(seed);
    auto total = static_cast<float>(healthStrategy->GetHealthByStage(stage));
    ListExtensions::Distribute(healthList, total, numberOfSegments, HEALTH_DISTRIBUTION_BASE);
    ListExtensions::Shuffle(healthList);
}

int HealthManager::GetRandomHealth() {
    if (healthList.empty()) throw std::logic_error("Health list is empty.");
    float health = healthList.front();
    healthList.erase(healthList.begin());
    // A share of 12.9 yields 12 and one of 0.8 yields 0; Segment raises its final health to at
    // least 1.
    return Player::Damage::Utilities::WholeNumbers::TruncateToInt(health);
}

}  // namespace Tarvix::Serpent::Controller
