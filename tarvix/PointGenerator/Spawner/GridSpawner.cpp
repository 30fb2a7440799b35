/*
 * Lays a regular grid over the bounds, shuffles it and returns the first points asked for. Spawn
 * drives the work: GenerateGridPoints derives the steps from the bounds and cell counts, then
 * walks the columns. Debug output and markers only report on the grid and leave the returned
 * points unchanged.
 */
#include "tarvix/PointGenerator/Spawner/GridSpawner.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "kestrune/Utilities/ListExtensions.h"

namespace Tarvix::PointGenerator::Spawner {

using engine::math::Vector3;

GridSpawner::GridSpawner(float padding, const Vector3& minBound, const Vector3& maxBound)
    : SpawnerBase(padding, minBound, maxBound) {}

std::shared_ptr<Kestrune::PointGenerator::Interface::ISpawner> GridSpawner::Create(float padding,
                                                                                   const Vector3& minBound,
                                                                                   const Vector3& maxBound) {
    return std::make_shared<GridSpawner>(padding, minBound, maxBound);
}

std::vector<Vector3> GridSpawner::Spawn(int seed, int numberOfPoints) {
    BeginSpawn(seed);
    std::vector<Vector3> grid = GenerateGridPoints();
    Kestrune::Utilities::ListExtensions::Shuffle(grid);
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge number
    // and keep the whole grid. Asking for more points than exist returns them all: 30 from a
    // default grid of 18 gives 18.
    std::size_t kept = numberOfPoints < 0 ? 0 : static_cast<std::size_t>(numberOfPoints);
    if (kept < grid.size()) grid.resize(kept);
    return grid;
}

// Example with the defaults, x from -5 to 5 and z from 0 to 20: zStep is 20 / 5 = 4, widthStep is
// 10 / 2 = 5 and the cap is 4 * 0.7 = 2.8, so xStep is 2.8. Columns stand at -2.8, 0 and 2.8, rows
// at 0, 4, 8, 12, 16 and 20.
std::vector<Vector3> GridSpawner::GenerateGridPoints() {
    float height = MaxBound().z - MinBound().z;
    float width = MaxBound().x - MinBound().x;
    float middleOfScreen = MinBound().x + width * 0.5f;
    // Tested here as well as in Log, so the text is not formatted when debugging is off.
    if (isDebugging) Log(fmt::format("height: {}, width: {}, middleOfScreen: {}", height, width, middleOfScreen));

    float zStep = height / static_cast<float>(numberOfCellZ);
    float widthStep = width / static_cast<float>(numberOfCellX);
    float cappedStep = zStep * maxStepMultiplier;
    float xStep = widthStep < cappedStep ? widthStep : cappedStep;
    if (isDebugging) Log(fmt::format("xStep: {}, zStep: {}", xStep, zStep));

    // Integer division: 2 or 3 cells give one column on each side of the middle, 1 cell gives the
    // middle column alone.
    auto half = static_cast<float>(numberOfCellX / 2);
    float x0 = middleOfScreen - xStep * half;
    float x1 = middleOfScreen + xStep * half;
    float z1 = MinBound().z + zStep * static_cast<float>(numberOfCellZ);

    // The loops advance by repeated addition and stop at bounds computed by multiplication, so rounding
    // may drop a last row or column. A step that does not advance (an empty or vast rectangle) ends its
    // loop after the current visit instead of repeating the same point forever.
    std::vector<Vector3> grid;
    // Room for the grid the cell counts describe, plus a row and a column that rounding may add.
    auto expected = [](int cells) { return static_cast<std::size_t>(cells < 0 ? 0 : cells) + 2; };
    // The 1024 limits the memory reserved up front, not the number of points; the defaults reserve
    // 4 * 7 = 28.
    grid.reserve(std::min<std::size_t>(expected(numberOfCellX) * expected(numberOfCellZ), 1024));
    for (float x = x0; x <= x1;) {
        for (float z = MinBound().z; z <= z1;) {
            Vector3 point{x, 0.0f, z};
            grid.push_back(point);
            SpawnDebugSphere(point, middleOfScreen);
            float nextZ = z + zStep;
            if (!(nextZ > z)) break;
            z = nextZ;
        }
        float nextX = x + xStep;
        if (!(nextX > x)) break;
        x = nextX;
    }
    return grid;
}

// Takes effect at the next generation, which works out its steps afresh.
void GridSpawner::SetCellCount(int numberOfCellX_, int numberOfCellZ_) {
    numberOfCellX = numberOfCellX_;
    numberOfCellZ = numberOfCellZ_;
}

void GridSpawner::SetMaxStepMultiplier(float maxStepMultiplier_) { maxStepMultiplier = maxStepMultiplier_; }

void GridSpawner::Log(std::string_view message) const {
    if (isDebugging) engine::core::Log::Info("{}", message);
}

void GridSpawner::Log(float value) const {
    if (isDebugging) engine::core::Log::Info("{}", value);
}

void GridSpawner::SpawnDebugSphere(const Vector3& center, float middleOfScreen) const {
    if (!isDebugging || !createDebugMarker) return;
    createDebugMarker(center, center.x == middleOfScreen ? MarkerShape::Cube : MarkerShape::Sphere);
}

}  // namespace Tarvix::PointGenerator::Spawner
