/*
 * Pins down two counters that report their end through an event: a tick lowered by one per call,
 * and a cooldown lowered by elapsed seconds. Both are at zero after construction and are loaded by
 * ResetTick or StartCooldown before counting.
 */
#include <gtest/gtest.h>

#include "kestrune/Utilities/Cooldown.h"
#include "kestrune/Utilities/Tick.h"

namespace Kestrune::Utilities::Test {
namespace {

TEST(Tick, FinishesOnEveryCountThatReachesZero) {
    struct Case {
        int amount;
        int countsUntilFirstFinish;
    };
    // An amount of 0 finishes on its first count, just as 1 does. An amount of 3 makes two silent
    // counts, to 2 and 1, and the third raises the event.
    for (Case c : {Case{1, 1}, Case{0, 1}, Case{3, 3}}) {
        Tick tick(1.0f, c.amount);
        int finished = 0;
        tick.OnTickFinished.Subscribe([&] { ++finished; });
        EXPECT_TRUE(tick.IsFinished()) << "0 after construction";
        tick.ResetTick();
        EXPECT_EQ(tick.CurrentTick(), c.amount);
        for (int i = 1; i < c.countsUntilFirstFinish; ++i) tick.DecreaseTickCounter();
        EXPECT_EQ(finished, 0) << c.amount;
        tick.DecreaseTickCounter();
        EXPECT_EQ(finished, 1) << c.amount;
        tick.DecreaseTickCounter();
        EXPECT_EQ(finished, 2) << "every count at 0 or below raises it";
    }
}

TEST(Tick, TextForm) {
    Tick tick(0.5f, 3);
    tick.ResetTick();
    tick.DecreaseTickCounter();
    EXPECT_EQ(tick.ToString(), "Interval: 0.5, Amount: 3, CurrentTick: 2");
}

TEST(Cooldown, CountsDownUnclampedAndFinishesAtZero) {
    Cooldown cooldown;
    int finished = 0;
    cooldown.OnCooldownFinished.Subscribe([&] { ++finished; });
    EXPECT_FALSE(cooldown.IsOnCooldown());
    cooldown.StartCooldown(0.25f);
    EXPECT_TRUE(cooldown.IsOnCooldown());
    cooldown.UpdateCooldown(0.125f);
    EXPECT_EQ(finished, 0);
    cooldown.UpdateCooldown(0.25f);
    EXPECT_EQ(finished, 1);
    // The overshoot is kept: 0.25 - 0.125 - 0.25 = -0.125, and only Reset brings it back to
    // exactly 0.
    EXPECT_FLOAT_EQ(cooldown.CurrentCooldown(), -0.125f);
    EXPECT_FALSE(cooldown.IsOnCooldown());
    cooldown.Reset();
    EXPECT_EQ(cooldown.CurrentCooldown(), 0.0f);
}

}  // namespace
}  // namespace Kestrune::Utilities::Test
