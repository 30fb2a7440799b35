/*
 * Pins the values that the serpent's configuration classes, the two health strategies and
 * SegmentSet hand to their callers. The configuration and health tests build small objects
 * directly and compare results, partly through case tables whose failure message carries the
 * stage. The set test is one long sequence: its additions and removals build on the slots left by
 * the steps before them, so its lines cannot be reordered freely.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "tarvix/Serpent/Controller/Segment.h"
#include "tarvix/Serpent/Model/HealthCalculatedLinearStrategy.h"
#include "tarvix/Serpent/Model/HealthLinearStrategy.h"
#include "tarvix/Serpent/Model/SegmentSet.h"
#include "tarvix/Serpent/Model/SerpentConfig.h"

namespace Tarvix::Serpent::Test {
namespace {

using namespace Tarvix::Serpent::Model;

TEST(SerpentConfig, DefaultsAndSpeedPerSegment) {
    SerpentConfig config;
    EXPECT_EQ(config.SpecialSegmentLimitByType, 6);
    EXPECT_EQ(config.NumberOfSegments, 5);
    EXPECT_EQ(config.DistanceBetweenBodyParts, 1.0f);
    EXPECT_EQ(config.MinSpeed, 1.0f);
    EXPECT_EQ(config.MaxSpeed, 5.0f);
    // The speed range of 5 - 1 = 4 spread over 5 segments gives 0.8.
    EXPECT_FLOAT_EQ(config.SpeedPerSegment(), 0.8f);
    config.NumberOfSegments = 0;
    EXPECT_EQ(config.SpeedPerSegment(), 0.0f) << "no destroyable segments: the speed stays defined";
}

TEST(SerpentConfig, AvailableKindsAreTheUnlockedOnesInListOrder) {
    SerpentConfig config;
    auto early = std::make_shared<SegmentConfig>();
    auto late = std::make_shared<SegmentConfig>();
    auto middle = std::make_shared<SegmentConfig>();
    // The unlock stages are out of order here, so a result sorted by stage would differ from one
    // in list order: stage 5 must give late, early, middle. The unlock stage itself counts as
    // unlocked, as the entry at 3 shows for stage 3.
    config.SegmentConfigsPerStage = {{late, 5}, {early, 1}, {middle, 3}};
    struct Case {
        int stage;
        std::vector<std::shared_ptr<const SegmentConfig>> expected;
    };
    const Case cases[] = {{0, {}}, {1, {early}}, {3, {early, middle}}, {5, {late, early, middle}}};
    for (const Case& c : cases) EXPECT_EQ(config.GetAvailableSegmentConfigs(c.stage), c.expected) << c.stage;
}

TEST(SegmentConfig, DefaultsOfAKind) {
    SegmentConfig kind;
    EXPECT_EQ(kind.SerpentBodyTemplate(), nullptr);
    EXPECT_EQ(kind.NumberOfBodyParts(), 0);
    EXPECT_EQ(kind.DistanceBetweenBodyParts(), 0.0f);
    EXPECT_FALSE(kind.HasHealth());
    EXPECT_EQ(kind.HealthMultiplier(), 1.0f);
    EXPECT_FALSE(kind.HasSegmentDamageStrategy());
}

TEST(HealthStrategies, TotalHealthPerStage) {
    HealthCalculatedLinearStrategy calculated;
    HealthLinearStrategy linear(500, 250);
    // One step takes 2147483000 to 2147484000, past the int maximum; wrapping by 2^32 turns that
    // into -2147483296.
    HealthLinearStrategy wrapping(2147483000, 1000);
    struct Case {
        const HealthStrategy* strategy;
        int stage;
        int expected;
    };
    // The calculated line rises 99000 over 998 steps, about 99.198 a stage, and drops the
    // fraction: stage 2 gives 1099, and stage 1000, past the end, goes on to 100099. The plain
    // line counts its steps from stage 1, so stage 4 is 500 + 3 * 250 = 1250.
    const Case cases[] = {
        {&calculated, 1, 1000},  {&calculated, 2, 1099},     {&calculated, 999, 100000},
        {&calculated, 1000, 100099}, {&linear, 1, 500},      {&linear, 4, 1250},
        {&wrapping, 2, -2147483296},
    };
    for (const Case& c : cases) EXPECT_EQ(c.strategy->GetHealthByStage(c.stage), c.expected) << c.stage;
    EXPECT_EQ(HealthLinearStrategy().GetHealthByStage(7), 0);
}

TEST(HealthStrategies, ALineWithoutASecondStageStaysFlat) {
    HealthCalculatedLinearStrategy flat;
    // With the last stage equal to the first there are zero steps to divide the rise by, so the
    // first stage's health holds at any stage asked for here.
    flat.MaxStage = 1;
    EXPECT_EQ(flat.GetHealthByStage(1), 1000);
    EXPECT_EQ(flat.GetHealthByStage(50), 1000);
    flat.LastLevelHealth = 1.0e30f;
    flat.MaxStage = 2;
    EXPECT_EQ(flat.GetHealthByStage(3), 2147483647) << "out of range saturates instead of being undefined";
}

TEST(SegmentSet, AFreedSlotIsTakenByTheNextAddition) {
    auto kind = std::make_shared<SegmentConfig>();
    std::vector<std::shared_ptr<Controller::Segment>> s;
    for (int i = 0; i < 5; ++i) s.push_back(std::make_shared<Controller::Segment>(kind));
    SegmentSet set;
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(set.Add(s[static_cast<std::size_t>(i)]));
    EXPECT_FALSE(set.Add(s[1])) << "adding twice has no effect";
    EXPECT_TRUE(set.Remove(s[1].get()));
    EXPECT_TRUE(set.Remove(s[2].get()));
    EXPECT_FALSE(set.Remove(s[2].get()));
    // Two holes are open between s[0] and s[3]. Whichever one s[4] takes, the list reads s[0],
    // s[4], s[3]; appending at the end would give s[0], s[3], s[4]. The other hole stays open and
    // must not show up in the count, the positions or the walk.
    set.Add(s[4]);
    EXPECT_EQ(set.ToList(), (std::vector<std::shared_ptr<Controller::Segment>>{s[0], s[4], s[3]}));
    EXPECT_EQ(set.Count(), 3u);
    // Positions and the walk follow the same order as the list.
    std::vector<std::shared_ptr<Controller::Segment>> walked;
    set.ForEach([&walked](const auto& segment) { walked.push_back(segment); });
    EXPECT_EQ(walked, set.ToList());
    for (std::size_t i = 0; i < set.Count(); ++i) EXPECT_EQ(set.At(i), set.ToList()[i]);
    EXPECT_THROW(set.At(3), std::out_of_range);
    // A slot freed twice over is found again by the segment that takes it.
    EXPECT_TRUE(set.Remove(s[4].get()));
    // s[2] was in the set before, so a stale record of its old slot would make the lookup or the
    // removal below go wrong.
    EXPECT_TRUE(set.Add(s[2]));
    EXPECT_TRUE(set.Contains(s[2].get()));
    EXPECT_FALSE(set.Contains(s[4].get()));
    EXPECT_TRUE(set.Remove(s[2].get()));
    EXPECT_FALSE(set.Contains(s[2].get()));
    EXPECT_EQ(set.ToList(), (std::vector<std::shared_ptr<Controller::Segment>>{s[0], s[3]}));
    set.Clear();
    EXPECT_FALSE(set.Contains(s[0].get()));
    EXPECT_TRUE(set.Empty());
    EXPECT_TRUE(set.ToList().empty());
}

}  // namespace
}  // namespace Tarvix::Serpent::Test
