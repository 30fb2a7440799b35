/*
 * Exercises the splitting of a serpent's total health into shares and their handing out one by
 * one. InitializeHealthList computes the shares through a strategy, re-seeds the shared generator
 * and shuffles them; GetRandomHealth then takes them out until none are left. Because that
 * generator is global, the tests seed it or read its state around the calls to pin down exactly
 * when it is used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/core/Random.h"
#include "tarvix/Serpent/Controller/HealthManager.h"
#include "tarvix/Serpent/Model/HealthCalculatedLinearStrategy.h"
#include "tarvix/Serpent/Model/HealthLinearStrategy.h"

namespace Tarvix::Serpent::Test {
namespace {

using Controller::HealthManager;

// Each call removes one share, so count must not exceed the shares left, or GetRandomHealth
// throws.
std::vector<int> DrawAll(HealthManager& manager, int count) {
    std::vector<int> drawn;
    for (int i = 0; i < count; ++i) drawn.push_back(manager.GetRandomHealth());
    return drawn;
}

TEST(HealthManager, SharesGrowByTwoPercentAndSumToTheTotal) {
    HealthManager manager(std::make_shared<Model::HealthCalculatedLinearStrategy>());
    manager.InitializeHealthList(1, 5, 1678);
    std::vector<float> shares = manager.HealthList();
    ASSERT_EQ(shares.size(), 5u);
    float sum = 0.0f;
    for (float s : shares) sum += s;
    EXPECT_NEAR(sum, 1000.0f, 1e-3f);
    std::sort(shares.begin(), shares.end());
    const float expected[] = {192.158417f, 196.001572f, 199.9216f, 203.920029f, 207.998428f};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(shares[i], expected[i]);
    std::vector<int> drawn = DrawAll(manager, 5);
    std::sort(drawn.begin(), drawn.end());
    // Drawing drops the fraction instead of rounding: 207.998428 comes out as 207 and 199.9216 as
    // 199.
    EXPECT_EQ(drawn, (std::vector<int>{192, 196, 199, 203, 207}));
    EXPECT_TRUE(manager.HealthList().empty());
}

TEST(HealthManager, TheSeedFixesTheOrderAndEveryDrawAfterIt) {
    auto strategy = std::make_shared<Model::HealthCalculatedLinearStrategy>();
    HealthManager first(strategy);
    engine::core::Random::init(99);
    first.InitializeHealthList(7, 9, 4242);
    std::uint32_t nextAfterFirst = engine::core::Random::next();
    HealthManager second(strategy);
    engine::core::Random::init(12345);  // whatever ran before
    second.InitializeHealthList(7, 9, 4242);
    EXPECT_EQ(engine::core::Random::next(), nextAfterFirst);
    EXPECT_EQ(DrawAll(first, 9), DrawAll(second, 9));

    // The shuffle is Fisher-Yates from the back on the re-seeded generator: 4 draws for 5 shares.
    HealthManager manual(strategy);
    manual.InitializeHealthList(1, 5, 31);
    engine::core::Random::init(31);
    std::vector<int> order = {192, 196, 199, 203, 207};
    // The upper bound of range is exclusive: at n = 5 it picks index 0 to 4 and swaps it with
    // index 4. Draws then come out in list order, so the first equals order[0].
    for (int n = 5; n > 1; --n) std::swap(order[static_cast<std::size_t>(engine::core::Random::range(0, n))], order[static_cast<std::size_t>(n - 1)]);
    EXPECT_EQ(DrawAll(manual, 5), order);
}

TEST(HealthManager, NoSegmentsNoShares) {
    HealthManager manager(std::make_shared<Model::HealthLinearStrategy>(100, 0));
    manager.InitializeHealthList(1, 0, 1);
    EXPECT_TRUE(manager.HealthList().empty());
    // Drawing from an empty list is an error, not a health of 0.
    EXPECT_THROW(manager.GetRandomHealth(), std::logic_error);
}

TEST(HealthManager, AMissingStrategyIsRefusedBeforeTheGeneratorIsTouched) {
    HealthManager manager(nullptr);
    engine::core::Random::init(5);
    auto before = engine::core::Random::state();
    try {
        manager.InitializeHealthList(1, 5, 77);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Object of type Tarvix::Serpent::Model::HealthStrategy is null");
    }
    // Equal states prove that the strategy check comes before the re-seeding with 77.
    EXPECT_EQ(engine::core::Random::state(), before);
}

}  // namespace
}  // namespace Tarvix::Serpent::Test
