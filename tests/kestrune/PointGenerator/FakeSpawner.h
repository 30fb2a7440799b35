#pragma once

#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Vector3.h"
#include "kestrune/PointGenerator/Interface/ISpawner.h"

namespace PointGeneratorTesting {

// Hands out fixed points and records how it was called; draws as many numbers as it is told to.
class FakeSpawner : public Kestrune::PointGenerator::Interface::ISpawner {
public:
    explicit FakeSpawner(std::vector<engine::math::Vector3> points_, int draws_ = 0)
        : points(std::move(points_)), draws(draws_) {}

    std::vector<engine::math::Vector3> Spawn(int seed, int numberOfPoints) override {
        spawnSeeds.push_back(seed);
        askedFor.push_back(numberOfPoints);
        stateAtSpawn = engine::core::Random::state();
        for (int i = 0; i < draws; ++i) engine::core::Random::next();
        return points;
    }
    void AddPoint(const engine::math::Vector3& point) override { added.push_back(point); }

    std::vector<engine::math::Vector3> points;
    int draws;
    std::vector<int> spawnSeeds;
    std::vector<int> askedFor;
    std::vector<engine::math::Vector3> added;
    engine::core::Random::State stateAtSpawn{};
};

}  // namespace PointGeneratorTesting
