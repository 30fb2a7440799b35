#include "kestrune/PointGenerator/Spawner/GridSpawner.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "kestrune/Utilities/ListExtensions.h"

namespace Kestrune::PointGenerator::Spawner {

using engine::math::Vector3;

namespace {

// ceil(span / padding) as a cell count (negative for a reversed rectangle), or nothing when it is
// beyond the grid limit.
std::optional<long long> CellCount(float span, float padding) {
    float cells = std::ceil(span / padding);
    if (!(std::fabs(cells) <= static_cast<float>(GridSpawner::MAX_GRID_POINTS))) return std::nullopt;
    return static_cast<long long>(cells);
}

}  // namespace

GridSpawner::GridSpawner(float padding, const Vector3& minBound, const Vector3& maxBound)
    : SpawnerBase(padding, minBound, maxBound) {
    // A zero, negative or non-finite cell size never reaches the far side of the rectangle.
    if (!(padding > 0.0f) || !std::isfinite(padding)) throw std::invalid_argument("Padding must be a positive number.");
}

std::vector<Vector3> GridSpawner::Spawn(int seed, int numberOfPoints) {
    BeginSpawn(seed);
    std::vector<Vector3> grid = GenerateGridPoints();
    Utilities::ListExtensions::Shuffle(grid);
    std::size_t kept = numberOfPoints < 0 ? 0 : static_cast<std::size_t>(numberOfPoints);
    if (kept < grid.size()) grid.resize(kept);
    return grid;
}

std::vector<Vector3> GridSpawner::GenerateGridPoints() {
    std::optional<long long> cellsX = CellCount(MaxBound().x - MinBound().x, Padding());
    std::optional<long long> cellsZ = CellCount(MaxBound().z - MinBound().z, Padding());
    if (!cellsX || !cellsZ || (std::llabs(*cellsX) + 1) * (std::llabs(*cellsZ) + 1) > MAX_GRID_POINTS)
        throw std::invalid_argument("Padding is too small for the bounds.");
    numberOfCellX = static_cast<int>(*cellsX);
    numberOfCellZ = static_cast<int>(*cellsZ);
    std::vector<Vector3> grid;
    if (MinBound().x > MaxBound().x) return grid;
    float xStep = (MaxBound().x - MinBound().x) / static_cast<float>(numberOfCellX);
    float zStep = (MaxBound().z - MinBound().z) / static_cast<float>(numberOfCellZ);
    float x = MinBound().x;
    do {
        for (float z = MinBound().z; z <= MaxBound().z;) {
            grid.push_back({x, 0.0f, z});
            if (createSphereMarker) createSphereMarker(grid.back());
            float next = z + zStep;
            if (!(next > z)) break;  // a zero-depth rectangle has one row
            z = next;
        }
        float next = x + xStep;
        if (!(next > x)) break;  // a zero-width rectangle has one column
        x = next;
    } while (x <= MaxBound().x);
    return grid;
}

}  // namespace Kestrune::PointGenerator::Spawner
