// Energy refills by whole elapsed intervals, the countdown to the next one, the daily reset and the gold counter.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>

#include "kestrune/TimeChecker/Model/TimeStamp.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/tarvix/PlayerData/MetaLaunch.h"

using namespace std::chrono_literals;
using engine::platform::test::TempFolder;
using Kestrune::TimeChecker::Model::TimeStamp;
using Tarvix::PlayerData::Test::MetaLaunch;
using Tarvix::PlayerData::Test::TestCloud;

namespace {

// Starting values go into launch.defaults before Load, and results are read from launch.live after
// it. The folder and the cloud are declared before launch because its constructor uses both.
class EnergyAndTimers : public testing::Test {
protected:
    TempFolder folder;
    TestCloud cloud;
    MetaLaunch launch{folder.path(), cloud.store};

    // A negative age puts the stamp in the future. A failed assertion here leaves only this
    // helper, not the test that called it.
    void LoadWithEnergy(int energy, std::chrono::system_clock::duration minuteStampAge) {
        launch.defaults->SetEnergyCount(energy);
        launch.defaults->MinuteTimeData()->LastUpdatedTime(TimeStamp::FormatRoundTrip(launch.clock->Now() - minuteStampAge));
        ASSERT_TRUE(launch.Load());
    }
    // The part of an interval left over after a refill. The parse result is dereferenced
    // unchecked, so the live stamp must be readable.
    std::chrono::system_clock::duration StampAge() const {
        return launch.clock->Now() - *TimeStamp::Parse(launch.live->MinuteTimeData()->LastUpdatedTime());
    }
};

TEST(TimeStamps, RoundTripFormHasSevenFractionalDigitsAndTheOffsetAndReadsBack) {
    // The cast is explicit because a clock coarser than a tick has no implicit conversion. The
    // text is then compared with what the clock can hold.
    auto t = std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        TimeStamp::Ticks(17145589301234567LL)));
    std::string text = TimeStamp::FormatRoundTrip(t);
    EXPECT_TRUE(std::regex_match(text, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{7}[+-]\d\d:\d\d)"))) << text;
    EXPECT_EQ(TimeStamp::Parse(text), t);
    auto general = TimeStamp::FormatGeneral(t);
    ASSERT_TRUE(TimeStamp::Parse(general).has_value()) << general;
    EXPECT_EQ(TimeStamp::LocalDateOf(*TimeStamp::Parse(general)), TimeStamp::LocalDateOf(t));
}

TEST(TimeStamps, ReadsTheOffsetFormsAndRefusesAnythingElse) {
    EXPECT_EQ(TimeStamp::Parse("2024-05-01T10:20:30.1234567+02:00"), TimeStamp::Parse("2024-05-01T08:20:30.1234567Z"));
    // Month, day and hour out of range, a dot without digits, a one-digit offset hour and trailing
    // text each have to fail, not be read in part.
    for (const char* bad : {"", "yesterday", "2024-13-01T00:00:00Z", "2024-02-30T00:00:00Z", "2024-05-01T10:20:30.+02:00",
                            "2024-05-01T10:20:30+2:00", "2024-05-01T25:00:00Z", "2024-05-01T10:20:30Zjunk"})
        EXPECT_FALSE(TimeStamp::Parse(bad).has_value()) << bad;
}

TEST_F(EnergyAndTimers, FortyMinutesAtEighteenPerIntervalGiveTwoAndKeepTheRest) {
    // Two whole intervals of 18 minutes fit into 40, so energy goes from 10 to 12 and the stamp
    // moves by 36 minutes, leaving 4. Load itself runs the refill.
    LoadWithEnergy(10, 40min);
    EXPECT_EQ(launch.live->EnergyCount(), 12);
    EXPECT_EQ(StampAge(), 4min);
    EXPECT_EQ(MetaLaunch::Shown(launch.energyView), "12");
}

TEST_F(EnergyAndTimers, IntervalsPastTheCapStillMoveTheStamp) {
    // 55 minutes hold three intervals but only one point fits below the cap of 25. The stamp still
    // moves by 54 minutes, so time spent at the cap is not saved up for later.
    LoadWithEnergy(24, 3 * 18min + 1min);
    EXPECT_EQ(launch.live->EnergyCount(), 25);
    EXPECT_EQ(StampAge(), 1min);
}

TEST_F(EnergyAndTimers, ANewRecordGetsTheCurrentTimeAndNoEnergy) {
    LoadWithEnergy(5, 0min);
    launch.live->MinuteTimeData()->LastUpdatedTime("");
    launch.minute->UpdateTime();
    EXPECT_EQ(launch.live->EnergyCount(), 5);
    EXPECT_EQ(StampAge(), 0min);
}

TEST_F(EnergyAndTimers, AStampInTheFutureOrAZeroIntervalGivesNothing) {
    LoadWithEnergy(5, -30min);
    EXPECT_EQ(launch.live->EnergyCount(), 5);
    launch.minute->timeIntervalInMinutes = 0.0f;
    // Five hours would pay many points at 18 minutes each, so the unchanged energy is due to the
    // zero interval.
    launch.clock->Advance(5h);
    launch.minute->UpdateTime();
    EXPECT_EQ(launch.live->EnergyCount(), 5);
}

TEST_F(EnergyAndTimers, TheRepeatedCheckRunsEveryDelayOfGameTime) {
    LoadWithEnergy(5, 0min);
    launch.minute->delayToCheckAgainSeconds = 60.0f;
    // The clock and the frame loop are moved separately: Advance ages the stamp without running
    // frames, and RunSeconds then brings the repeated check round.
    launch.clock->Advance(18min);
    launch.loop.RunSeconds(61.0f);
    EXPECT_EQ(launch.live->EnergyCount(), 6);
}

struct Countdown {
    int energy;
    std::chrono::seconds age;
    const char* shown;
};

class EnergyCountdown : public testing::TestWithParam<Countdown> {};

TEST_P(EnergyCountdown, ShowsTheTimeToTheNextPoint) {
    TempFolder folder;
    TestCloud cloud;
    MetaLaunch launch(folder.path(), cloud.store);
    // The countdown does not use this interval; it still measures against 18 minutes.
    launch.minute->timeIntervalInMinutes = 1000.0f;  // no refill gets in the way
    launch.defaults->SetEnergyCount(GetParam().energy);
    launch.defaults->MinuteTimeData()->LastUpdatedTime(TimeStamp::FormatRoundTrip(launch.clock->Now() - GetParam().age));
    ASSERT_TRUE(launch.Load());
    EXPECT_EQ(MetaLaunch::Shown(launch.countdownView), GetParam().shown);
}

// The time left is 1080 s minus the age: 630 s leaves 450, shown as 07:30. At full energy nothing
// is shown, and at nothing left the text is "Updating...". Whole hours are not shown: a stamp 3600
// s ahead leaves 4680 s, or 1:18:00, which reads 18:00, and one 2520 s ahead leaves exactly an
// hour, which reads as nothing left.
INSTANTIATE_TEST_SUITE_P(Cases, EnergyCountdown,
                         testing::Values(Countdown{25, 630s, ""}, Countdown{24, 630s, "+1 in 07:30"},
                                         Countdown{3, 1075s, "+1 in 00:05"}, Countdown{24, 1080s, "Updating..."},
                                         Countdown{24, 1200s, "Updating..."}, Countdown{24, -3600s, "+1 in 18:00"},
                                         Countdown{24, -2520s, "Updating..."}));

TEST_F(EnergyAndTimers, TheCountdownTicksOnceASecondAndIsEmptyForAnUnreadableStamp) {
    launch.minute->timeIntervalInMinutes = 1000.0f;
    LoadWithEnergy(20, 630s);
    launch.clock->Advance(2s);
    // A little over a second, so that one tick surely falls inside. The caption drops by the 2 s
    // the clock was advanced, from 07:30 to 07:28.
    launch.loop.RunSeconds(1.05f);
    EXPECT_EQ(MetaLaunch::Shown(launch.countdownView), "+1 in 07:28");
    launch.live->MinuteTimeData()->LastUpdatedTime("not a time");
    launch.loop.RunSeconds(1.05f);
    EXPECT_EQ(MetaLaunch::Shown(launch.countdownView), "");
}

TEST_F(EnergyAndTimers, EnergyNeverLeavesZeroToTheCap) {
    LoadWithEnergy(3, 0min);
    // Both ends clamp: 3 - 5 gives 0, and adding the largest int to that gives 25.
    launch.energy->DecreaseEnergyCount(5);
    EXPECT_EQ(launch.live->EnergyCount(), 0);
    launch.energy->IncreaseEnergyCount(2147483647);
    EXPECT_EQ(launch.live->EnergyCount(), 25);
    EXPECT_TRUE(launch.energy->HasEnoughEnergy(25));
    EXPECT_FALSE(launch.energy->HasEnoughEnergy(26));
    // A negative maximum leaves no valid range, so setting throws instead of storing a value.
    launch.energy->maxEnergy = -1;
    EXPECT_THROW(launch.energy->SetEnergyCount(1), std::invalid_argument);
}

TEST_F(EnergyAndTimers, TheDailyStampMovesOncePerNewDay) {
    launch.defaults->DailyTimeData()->LastUpdatedTime(TimeStamp::FormatGeneral(launch.clock->Now()));
    int notified = 0;
    // Subscribed before Load, so that a notice raised while loading would be counted too.
    launch.live->DailyTimeData()->OnTimeUpdated.Subscribe([&] { ++notified; });
    ASSERT_TRUE(launch.Load());
    EXPECT_EQ(notified, 0) << "same day: nothing";
    // 25 hours reach the next local date even on a day when the clocks go back by an hour. The
    // second UpdateTime finds the stamp already moved and stays silent.
    launch.clock->Advance(25h);
    launch.daily->UpdateTime();
    launch.daily->UpdateTime();
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(TimeStamp::LocalDateOf(*TimeStamp::Parse(launch.live->DailyTimeData()->LastUpdatedTime())),
              TimeStamp::LocalDateOf(launch.clock->Now()));
    launch.live->DailyTimeData()->LastUpdatedTime("garbage");
    launch.daily->UpdateTime();
    EXPECT_EQ(notified, 2) << "an unreadable stamp counts as a new day";
}

TEST_F(EnergyAndTimers, GoldCounterFollowsEveryChange) {
    ASSERT_TRUE(launch.Load());
    EXPECT_EQ(MetaLaunch::Shown(launch.goldView), "0");
    launch.live->GoldCountField() = 150;
    // The count was written straight through the reference, so the change event is raised by hand.
    launch.live->OnChange.Invoke();
    EXPECT_EQ(MetaLaunch::Shown(launch.goldView), "150");
    EXPECT_TRUE(launch.gold->HasEnoughGold(150));
    EXPECT_FALSE(launch.gold->HasEnoughGold(151));
}

}  // namespace
