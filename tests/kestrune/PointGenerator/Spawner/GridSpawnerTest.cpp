/*
 * Checks the grid that GridSpawner lays over a rectangle and the selection Spawn makes from it.
 * The grid has points on both edges of each axis, listed column by column, and Spawn shuffles that
 * list after seeding the shared generator and keeps the first points. Bad padding is refused by
 * the constructor, an excessive grid only when it is generated.
 */
#include "kestrune/PointGenerator/Spawner/GridSpawner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/core/Random.h"
#include "kestrune/Utilities/ListExtensions.h"

using engine::core::Random;
using engine::math::Vector3;
using Kestrune::PointGenerator::Spawner::GridSpawner;

namespace {

TEST(KestruneGridSpawner, CellsOfPaddingColumnByColumnFromTheLowerCorner) {
    GridSpawner spawner(1.0f, {0, 0, 0}, {2, 0, 2.5f});
    std::vector<Vector3> marked;
    spawner.createSphereMarker = [&](const Vector3& p) { marked.push_back(p); };
    std::vector<Vector3> grid = spawner.GenerateGridPoints();
    EXPECT_EQ(spawner.numberOfCellX, 2);
    EXPECT_EQ(spawner.numberOfCellZ, 3);  // ceiling of 2.5
    // Rows at 0, 2.5/3, 5/3, 2.5; columns at 0, 1, 2.
    ASSERT_EQ(grid.size(), 12u);
    EXPECT_TRUE(grid[0].ExactlyEquals({0, 0, 0}));
    // The row position is reached by adding the step three times, so the expected value is summed
    // the same way; a plain 2.5 might differ in the last bit.
    EXPECT_TRUE(grid[3].ExactlyEquals({0, 0, 2.5f / 3.0f + 2.5f / 3.0f + 2.5f / 3.0f}));
    // Four rows make up a column, so index 4 opens the second column.
    EXPECT_TRUE(grid[4].ExactlyEquals({1, 0, 0}));
    EXPECT_TRUE(grid[11].x == 2.0f);
    EXPECT_EQ(marked.size(), grid.size());
}

TEST(KestruneGridSpawner, ReversedRectangleIsEmptyAndFlatOneIsOneLine) {
    EXPECT_TRUE(GridSpawner(1.0f, {2, 0, 0}, {0, 0, 2}).GenerateGridPoints().empty());
    EXPECT_TRUE(GridSpawner(1.0f, {0, 0, 2}, {2, 0, 0}).GenerateGridPoints().empty());
    // Zero width: the column loop still runs once.
    std::vector<Vector3> column = GridSpawner(1.0f, {1, 0, 0}, {1, 0, 2}).GenerateGridPoints();
    // Rows at 0, 1 and 2 in the only column.
    EXPECT_EQ(column.size(), 3u);
    EXPECT_EQ(GridSpawner(1.0f, {1, 0, 1}, {1, 0, 1}).GenerateGridPoints().size(), 1u);
}

TEST(KestruneGridSpawner, NeedsAPositiveFinitePaddingAndAModestGrid) {
    for (float padding : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        EXPECT_THROW(GridSpawner(padding, {0, 0, 0}, {1, 0, 1}), std::invalid_argument) << padding;
    // Ten million cells along each side would mean about 1e14 points.
    GridSpawner tiny(1e-6f, {0, 0, 0}, {10, 0, 10});
    EXPECT_THROW(tiny.GenerateGridPoints(), std::invalid_argument);
    GridSpawner endless(1.0f, {0, 0, 0}, {std::numeric_limits<float>::infinity(), 0, 1});
    EXPECT_THROW(endless.GenerateGridPoints(), std::invalid_argument);
}

TEST(KestruneGridSpawner, SpawnShufflesTheGridAndKeepsTheFirstPoints) {
    GridSpawner spawner(1.0f, {0, 0, 0}, {3, 0, 3});
    std::vector<Vector3> points = spawner.Spawn(6, 5);
    std::vector<Vector3> expected = GridSpawner(1.0f, {0, 0, 0}, {3, 0, 3}).GenerateGridPoints();
    // The shuffle repeats only if it makes the same draws from the same seed, so seeding comes
    // right before it.
    Random::init(6);
    Kestrune::Utilities::ListExtensions::Shuffle(expected);
    ASSERT_EQ(points.size(), 5u);
    for (std::size_t i = 0; i < points.size(); ++i) EXPECT_TRUE(points[i].ExactlyEquals(expected[i])) << i;
    // Four points a side give 16, and asking for more returns them all.
    EXPECT_EQ(spawner.Spawn(6, 100).size(), 16u);
}

}  // namespace
