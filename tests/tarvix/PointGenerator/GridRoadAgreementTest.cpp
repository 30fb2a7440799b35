/*
 * Compares the game's road generation with a slow exhaustive search, seed by seed, over several
 * fields. Both sides get the same seed, bounds, point count and grid factory, so a difference can
 * come only from how they search or draw random numbers. The generator's state is shared, so it is
 * copied after the first run, before the second one overwrites it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Random.h"
#include "kestrune/PathGenerator/Model/PathCoordinates.h"
#include "tarvix/PointGenerator/Spawner/GridSpawner.h"
#include "tests/kestrune/PointGenerator/Sorter/ExhaustiveLongestPath.h"

using engine::math::Vector3;
using Kestrune::PathGenerator::Model::PathCoordinates;
using Tarvix::PointGenerator::Spawner::GridSpawner;

namespace {

struct Field {
    const char* name;
    Vector3 min, max;
    int points;
    int seeds;  // the literal search over the whole grid is slow
};
// GoogleTest finds this by argument type and prints the field's name instead of its raw bytes.
void PrintTo(const Field& f, std::ostream* os) { *os << f.name; }

class GridRoadAgreement : public testing::TestWithParam<Field> {};

// The game's road generation and the literal one give the same start, end and route, exactly, and leave
// the shared generator in the same state, over fields whose grids round differently from the game's.
TEST_P(GridRoadAgreement, WithTheLiteralGeneration) {
    const Field& field = GetParam();
    for (int seed = 1; seed <= field.seeds; ++seed) {
        PathCoordinates::Result fast = PathCoordinates::Generate(seed, field.min, field.max, &GridSpawner::Create, field.points);
        engine::core::Random::State afterFast = engine::core::Random::state();
        PathCoordinates::Result literal = ExhaustiveSearch::Road(seed, field.min, field.max, &GridSpawner::Create, field.points);
        ASSERT_EQ(engine::core::Random::state(), afterFast) << seed;
        ASSERT_TRUE(fast.config.StartPoint.ExactlyEquals(literal.config.StartPoint)) << seed;
        ASSERT_TRUE(fast.config.EndPoint.ExactlyEquals(literal.config.EndPoint)) << seed;
        // Must hold before the loop, which indexes both routes by the length of the first.
        ASSERT_EQ(fast.route.size(), literal.route.size()) << seed;
        for (std::size_t i = 0; i < fast.route.size(); ++i)
            ASSERT_TRUE(fast.route[i].ExactlyEquals(literal.route[i])) << seed << " point " << i;
    }
}

// Raised has its y bounds reversed, 2.5 down to -1.5. WholeGrid and FewPoints share one field and
// differ in points, 18 against 8; the larger search gets 10 seeds instead of 120.
INSTANTIATE_TEST_SUITE_P(
    Fields, GridRoadAgreement,
    testing::Values(Field{"Narrow", {-1.1f, 0, -5.3f}, {1.3f, 0, 6.1f}, 14, 120},
                    Field{"Wide", {-9.7f, 0, -2.2f}, {9.1f, 0, 2.9f}, 14, 120},
                    Field{"Offset", {103.3f, 0, -417.9f}, {109.9f, 0, -403.1f}, 14, 120},
                    Field{"Raised", {-3.4f, 2.5f, -7.0f}, {3.4f, -1.5f, 7.1f}, 14, 120},
                    Field{"WholeGrid", {-3.3f, 0, -6.9f}, {3.5f, 0, 7.3f}, 18, 10},
                    Field{"FewPoints", {-3.3f, 0, -6.9f}, {3.5f, 0, 7.3f}, 8, 120}),
    [](const testing::TestParamInfo<Field>& info) { return std::string(info.param.name); });

}  // namespace
