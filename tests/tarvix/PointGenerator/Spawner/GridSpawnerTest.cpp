/*
 * Pins down the grid of candidate road points and the seeded choice made from it.
 * GenerateGridPoints walks the field column by column, adding a float step each time, so the
 * expected values repeat the same additions rather than multiply. Spawn builds that grid, shuffles
 * it with the shared random generator and keeps the first points asked for. The degenerate fields
 * check that the stepping loops end when a step is zero, lost to rounding or not finite.
 */
#include "tarvix/PointGenerator/Spawner/GridSpawner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <utility>

#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "kestrune/Utilities/ListExtensions.h"

using engine::core::LogCapture;
using engine::core::LogLevel;
using engine::core::Random;
using engine::math::Vector3;
using Tarvix::PointGenerator::Spawner::GridSpawner;

namespace {

// Floats are compared exactly, which works because the points of a column share one x value.
std::set<float> Columns(const std::vector<Vector3>& grid) {
    std::set<float> xs;
    for (const Vector3& p : grid) xs.insert(p.x);
    return xs;
}

class RoadGrid : public testing::Test {
protected:
    GridSpawner spawner{4.0f, {-3, 0, 0}, {3, 0, 10}};
};

TEST_F(RoadGrid, DefaultsGiveThreeColumnsAndSixRowsColumnByColumn) {
    std::vector<Vector3> grid = spawner.GenerateGridPoints();
    // zStep 2; xStep = min(6 / 2, 2 * 0.7) = 1.4 in single precision.
    const float xStep = 2.0f * 0.7f;
    // Built by repeated addition, as the grid is, so that rounding matches bit for bit.
    const float columns[] = {0.0f - xStep, 0.0f - xStep + xStep, 0.0f - xStep + xStep + xStep};
    ASSERT_EQ(grid.size(), 18u);
    for (std::size_t i = 0; i < grid.size(); ++i) {
        // Six rows to a column: point 8 is column 8 / 6 = 1, row 8 % 6 = 2, at z = 4.
        Vector3 expected{columns[i / 6], 0.0f, 2.0f * static_cast<float>(i % 6)};
        EXPECT_TRUE(grid[i].ExactlyEquals(expected)) << i << ": " << grid[i].x << ", " << grid[i].z;
    }
    EXPECT_EQ(columns[1], 0.0f);
}

TEST_F(RoadGrid, ColumnCountFollowsHalfTheCellsRoundedDown) {
    // Half the cells go on each side of the middle column: 4 gives 2 + 1 + 2 = 5, 3 gives 1 + 1 +
    // 1 = 3, and 1 leaves the middle alone.
    for (auto [cellsX, columns] : {std::pair{4, 5u}, std::pair{3, 3u}, std::pair{1, 1u}}) {
        spawner.SetCellCount(cellsX, 5);
        EXPECT_EQ(Columns(spawner.GenerateGridPoints()).size(), columns) << cellsX;
    }
    spawner.SetCellCount(2, 2);
    EXPECT_EQ(spawner.GenerateGridPoints().size(), 9u);
}

TEST_F(RoadGrid, ColumnsAreCappedByTheStepMultiplier) {
    // A narrow field: width / 2 = 1 is below 2 * 0.7, so it sets the column spacing.
    GridSpawner narrow(4.0f, {-1, 0, 0}, {1, 0, 10});
    EXPECT_EQ(Columns(narrow.GenerateGridPoints()), (std::set<float>{-1.0f, 0.0f, 1.0f}));
    // In the wide field the multiplier decides: 2 * 0.5 = 1 is below 6 / 2 = 3.
    spawner.SetMaxStepMultiplier(0.5f);
    EXPECT_EQ(Columns(spawner.GenerateGridPoints()), (std::set<float>{-1.0f, 0.0f, 1.0f}));
}

TEST(RoadGridRounding, RepeatedAdditionCanDropTheLastRow) {
    // Five steps of 0.5 / 5 added to -10 overshoot the bound -10 + 0.1 * 5 in single precision.
    GridSpawner spawner(4.0f, {-3, 0, -10}, {3, 0, -9.5f});
    // Three columns of five rows; with the sixth row kept it would be 18.
    EXPECT_EQ(spawner.GenerateGridPoints().size(), 15u);
}

struct DegenerateField {
    const char* name;
    Vector3 min;
    Vector3 max;
    std::size_t points;
};
void PrintTo(const DegenerateField& c, std::ostream* os) { *os << c.name; }


class RoadGridDegenerate : public testing::TestWithParam<DegenerateField> {};

// Steps that cannot advance end their loop instead of repeating a point forever.
TEST_P(RoadGridDegenerate, Terminates) {
    GridSpawner spawner(4.0f, GetParam().min, GetParam().max);
    EXPECT_EQ(spawner.GenerateGridPoints().size(), GetParam().points);
}

// ZeroDepth gives one point although the field is 6 wide, because a zStep of 0 makes xStep min(3,
// 0 * 0.7) = 0 too. Near 1e8 neighbouring floats are 8 apart, so a step of 8 / 5 = 1.6 is rounded
// away and each of the three columns keeps one row. Reversed bounds start past their end, and
// comparisons with NaN are false, so those give nothing. EndlessDepth gives three columns with
// rows at 0 and infinity.
INSTANTIATE_TEST_SUITE_P(
    Fields, RoadGridDegenerate,
    testing::Values(DegenerateField{"Point", {1, 0, 1}, {1, 0, 1}, 1},
                    DegenerateField{"ZeroWidth", {1, 0, 0}, {1, 0, 10}, 6},
                    DegenerateField{"ZeroDepth", {-3, 0, 2}, {3, 0, 2}, 1},
                    DegenerateField{"StepBelowPrecision", {-3, 0, 1e8f}, {3, 0, 1e8f + 8.0f}, 3},
                    DegenerateField{"Reversed", {3, 0, 10}, {-3, 0, 0}, 0},
                    DegenerateField{"ReversedDepth", {-3, 0, 10}, {3, 0, 0}, 0},
                    DegenerateField{"NotANumber", {std::numeric_limits<float>::quiet_NaN(), 0, 0}, {3, 0, 10}, 0},
                    DegenerateField{"EndlessDepth", {-3, 0, 0}, {3, 0, std::numeric_limits<float>::infinity()}, 6}),
    [](const testing::TestParamInfo<DegenerateField>& info) { return std::string(info.param.name); });

TEST_F(RoadGrid, DebugMarkersAreCubesInTheMiddleColumnAndLinesAreLogged) {
    std::vector<std::pair<Vector3, GridSpawner::MarkerShape>> markers;
    spawner.createDebugMarker = [&](const Vector3& c, GridSpawner::MarkerShape s) { markers.emplace_back(c, s); };
    LogCapture log;
    spawner.GenerateGridPoints();
    // Setting the callback is not enough: markers and log lines need isDebugging as well.
    EXPECT_TRUE(markers.empty());
    EXPECT_EQ(log.Count(LogLevel::Information), 0);

    spawner.isDebugging = true;
    spawner.GenerateGridPoints();
    ASSERT_EQ(markers.size(), 18u);
    for (const auto& [center, shape] : markers)
        EXPECT_EQ(shape, center.x == 0.0f ? GridSpawner::MarkerShape::Cube : GridSpawner::MarkerShape::Sphere);
    EXPECT_TRUE(log.Contains(LogLevel::Information, "height: 10, width: 6, middleOfScreen: 0"));
    EXPECT_TRUE(log.Contains(LogLevel::Information, "xStep: 1.4, zStep: 2"));
    spawner.Log(2.5f);
    EXPECT_TRUE(log.Contains(LogLevel::Information, "2.5"));
}

TEST_F(RoadGrid, SpawnShufflesWithSeventeenDrawsAndKeepsTheFirstPoints) {
    // This extra point must not turn up in the result, and Points must be empty after Spawn.
    spawner.AddPoint({9, 0, 9});
    std::vector<Vector3> points = spawner.Spawn(1234, 14);
    Random::State after = Random::state();

    std::vector<Vector3> expected = GridSpawner(4.0f, {-3, 0, 0}, {3, 0, 10}).GenerateGridPoints();
    Random::init(1234);
    Kestrune::Utilities::ListExtensions::Shuffle(expected);
    // Equal states show that all 18 points were shuffled before the cut to 14; shuffling a shorter
    // list would take fewer draws.
    EXPECT_EQ(after, Random::state());
    ASSERT_EQ(points.size(), 14u);
    for (std::size_t i = 0; i < points.size(); ++i) EXPECT_TRUE(points[i].ExactlyEquals(expected[i])) << i;
    EXPECT_TRUE(spawner.Points.empty());
}

TEST_F(RoadGrid, AskingForMoreThanTheGridGivesTheWholeShuffledGrid) {
    std::vector<Vector3> points = spawner.Spawn(5, 40);
    std::vector<Vector3> grid = spawner.GenerateGridPoints();
    ASSERT_EQ(points.size(), 18u);
    // Spawn's order is random, so both lists are sorted before they are compared. Height is left
    // out because it is 0 throughout this grid.
    auto byPosition = [](const Vector3& a, const Vector3& b) { return a.x < b.x || (a.x == b.x && a.z < b.z); };
    std::sort(points.begin(), points.end(), byPosition);
    std::sort(grid.begin(), grid.end(), byPosition);
    for (std::size_t i = 0; i < grid.size(); ++i) EXPECT_TRUE(points[i].ExactlyEquals(grid[i]));
    EXPECT_TRUE(spawner.Spawn(5, 0).empty());
    EXPECT_TRUE(spawner.Spawn(5, -2).empty());
}

}  // namespace
