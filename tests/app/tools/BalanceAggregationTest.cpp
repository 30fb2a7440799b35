/*
 * Follows one line of the game's output to the figures of the balance report. StageLine::Parse
 * turns the JSON text into figures or gives a reason for refusing it, BalanceReport::Add files the
 * line under its stage together with the index of its run, and StageTally answers with counts,
 * medians and damage shares. A figure with no data behind it is nullopt, which the tests keep
 * apart from a real zero. The expected numbers can be worked out by hand from the fixture's lines.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/tools/balance/BalanceReport.h"
#include "tests/app/tools/BalanceTestLine.h"
#include "app/tools/balance/Median.h"
#include "app/tools/balance/StageLine.h"

namespace Tarvix::App::Balance {
namespace {

TEST(BalanceMedian, TheMiddleValueOrTheMeanOfTheTwoMiddleOnes) {
    EXPECT_EQ(Median({}), std::nullopt);
    EXPECT_EQ(Median({7}), 7);
    EXPECT_EQ(Median({9, 1, 5}), 5);
    // The input need not be sorted: in order it is 1, 2, 3, 4, and the two middle values give (2 +
    // 3) / 2 = 2.5.
    EXPECT_EQ(Median({4, 1, 3, 2}), 2.5);
    // Equal values are each counted. If they were merged, the next case would still give 3, but
    // from three values and not five.
    EXPECT_EQ(Median({10, 10, 20, 20}), 15);
    EXPECT_EQ(Median({3, 3, 3, 100, -100}), 3);
}

TEST(BalanceStageLine, ReadsTheFiguresOfTheHeadlessLine) {
    StageLine line = TestLine(
        R"({"stage":4,"seed":77,"result":"lose","destroyed":6,"segments":14,"gold":24,"energy":15,"level":3,)"
        R"("sim_seconds":41.25,"frames":2475,"damage":{"Sling Stones":900,"Fire Ring":0,"Frost Wave":120.5},"kills":6})");
    EXPECT_EQ(line.stage, 4);
    EXPECT_EQ(line.seed, 77);
    EXPECT_EQ(line.result, StageLine::Result::Lose);
    EXPECT_EQ(line.simSeconds, 41.25);
    EXPECT_EQ(line.destroyed, 6);
    EXPECT_EQ(line.segments, 14);
    EXPECT_EQ(line.gold, 24);
    EXPECT_EQ(line.energy, 15);
    EXPECT_EQ(line.level, 3);
    EXPECT_EQ(line.frames, 2475);
    EXPECT_EQ(line.kills, 6);
    // The skills in the order the game wrote them, not sorted by name.
    ASSERT_EQ(line.damage.size(), 3u);
    EXPECT_EQ(line.damage[0].first, "Sling Stones");
    EXPECT_EQ(line.damage[1].first, "Fire Ring");
    EXPECT_EQ(line.damage[2].first, "Frost Wave");
    EXPECT_EQ(line.damage[2].second, 120.5);
}

// The time may come under "seconds" as well as "sim_seconds", and an unknown key such as
// "roadLength" is passed over. Gold and level are optional: when absent they stay nullopt, so they
// can't pull a median down as zeros would.
TEST(BalanceStageLine, TheOneStageLineWithSecondsAndARunningResultIsRead) {
    StageLine line = TestLine(R"({"stage":1,"seed":5,"result":"running","frames":100,"seconds":1.66667,"roadLength":38.8,)"
                          R"("destroyed":0,"damage":{"Sling Stones":0},"kills":0})");
    EXPECT_EQ(line.result, StageLine::Result::Unfinished);
    EXPECT_EQ(line.simSeconds, 1.66667);
    EXPECT_EQ(line.gold, std::nullopt);
    EXPECT_EQ(line.level, std::nullopt);
}

// A line that must be refused and the complete reason expected for it.
struct BadLine {
    const char* text;
    const char* why;
};

class BalanceStageLineRefused : public testing::TestWithParam<BadLine> {};

// The reason is compared in full, so a change of wording in the parser has to be made in the table
// below too.
TEST_P(BalanceStageLineRefused, SaysWhy) {
    std::string why;
    EXPECT_EQ(StageLine::Parse(GetParam().text, why), std::nullopt);
    EXPECT_EQ(why, GetParam().why);
}

// The valid rest of a line, without braces, joined to its neighbours as adjacent string literals.
// With {"stage":0, before it and } after it, the line is wrong in its stage and nowhere else, so
// the reason can't come from another field.
#define BASE R"("result":"win","destroyed":3,"sim_seconds":12)"
// A required field that is missing and one with a bad value get different reasons for
// "sim_seconds", but the same one for "stage". An optional field may be left out, yet once present
// it must be valid: a null level is refused.
INSTANTIATE_TEST_SUITE_P(
    Lines, BalanceStageLineRefused,
    testing::Values(BadLine{"", "not a JSON object"}, BadLine{"junk", "not a JSON object"},
                    BadLine{"[1,2]", "not a JSON object"}, BadLine{R"({"stage":1,"res)", "not a JSON object"},
                    BadLine{"{" BASE "}", "\"stage\" is not a whole number of at least 1"},
                    BadLine{R"({"stage":0,)" BASE "}", "\"stage\" is not a whole number of at least 1"},
                    BadLine{R"({"stage":2.5,)" BASE "}", "\"stage\" is not a whole number of at least 1"},
                    BadLine{R"({"stage":"2",)" BASE "}", "\"stage\" is not a whole number of at least 1"},
                    BadLine{R"({"stage":1,"seed":"x",)" BASE "}", "\"seed\" is not a whole number"},
                    BadLine{R"({"stage":1,"result":"draw","destroyed":3,"sim_seconds":12})",
                            "\"result\" is not \"win\", \"lose\" or \"running\""},
                    BadLine{R"({"stage":1,"result":"win","sim_seconds":12})", "no \"destroyed\""},
                    BadLine{R"({"stage":1,"result":"win","destroyed":3})", "no \"sim_seconds\""},
                    BadLine{R"({"stage":1,"result":"win","destroyed":3,"sim_seconds":-1})",
                            "\"sim_seconds\" is not a number of at least 0"},
                    BadLine{R"({"stage":1,)" BASE R"(,"gold":"lots"})", "\"gold\" is not a number of at least 0"},
                    BadLine{R"({"stage":1,)" BASE R"(,"level":null})", "\"level\" is not a number of at least 0"},
                    BadLine{R"({"stage":1,)" BASE R"(,"damage":[1]})", "\"damage\" is not an object of skills"},
                    BadLine{R"({"stage":1,)" BASE R"(,"damage":{"Fire Ring":"x"}})",
                            "the damage of \"Fire Ring\" is not a number of at least 0"}));
#undef BASE

// A table of fixed lines over stages 2..4: stage 2 won twice and lost twice, stage 3 lost once and out of
// time once, stage 4 never reached; lines of stage 1 and 5 lie outside.
class BalanceReportOfLines : public testing::Test {
protected:
    // The number beside each line is the index of the run that produced it. Run 2 plays stage 2
    // twice, which makes attempts and runs differ there. The stage 1 and stage 5 lines go through
    // Add like the others, so it is Add that has to leave them out.
    BalanceReportOfLines() : report(StageRange{2, 4}) {
        const std::vector<std::pair<std::size_t, std::string>> lines = {
            {0, R"({"stage":1,"result":"win","destroyed":9,"sim_seconds":5,"damage":{"Early":100}})"},
            {0, R"({"stage":2,"result":"win","destroyed":10,"segments":10,"gold":20,"level":4,"sim_seconds":30,)"
                R"("damage":{"Sling Stones":600,"Fire Ring":200}})"},
            {1, R"({"stage":2,"result":"lose","destroyed":4,"segments":10,"gold":8,"level":2,"sim_seconds":50,)"
                R"("damage":{"Sling Stones":300,"Fire Ring":100}})"},
            {2, R"({"stage":2,"result":"win","destroyed":10,"segments":10,"gold":20,"level":5,"sim_seconds":20,)"
                R"("damage":{"Sling Stones":500,"Fire Ring":0}})"},
            {2, R"({"stage":2,"result":"lose","destroyed":7,"segments":10,"gold":14,"level":3,"sim_seconds":45,)"
                R"("damage":{"Sling Stones":300,"Fire Ring":0}})"},
            {3, R"({"stage":3,"result":"lose","destroyed":2,"sim_seconds":61,"damage":{"Frost Wave":40,"Sling Stones":60}})"},
            {3, R"({"stage":3,"result":"running","destroyed":5,"sim_seconds":600,"damage":{"Frost Wave":0}})"},
            {4, R"({"stage":5,"result":"win","destroyed":9,"sim_seconds":5,"damage":{"Late":100}})"},
        };
        for (const auto& [run, text] : lines) report.Add(TestLine(text), run);
    }
    BalanceReport report;
};

TEST_F(BalanceReportOfLines, CountsAttemptsWinsAndRunsPerStage) {
    const StageTally& two = report.Stage(2);
    EXPECT_EQ(two.Attempts(), 4);
    EXPECT_EQ(two.Wins(), 2);
    EXPECT_EQ(two.Losses(), 2);
    // The four attempts come from runs 0, 1, 2 and 2, which are three different runs.
    EXPECT_EQ(two.Runs(), 3);
    EXPECT_EQ(two.WinRate(), 0.5);
    const StageTally& three = report.Stage(3);
    EXPECT_EQ(three.Attempts(), 2);
    EXPECT_EQ(three.Unfinished(), 1);
    // No win in two attempts is a rate of 0, whereas stage 4 below has no attempts and so no rate.
    // The unfinished attempt counts in the divisor.
    EXPECT_EQ(three.WinRate(), 0.0);
    EXPECT_EQ(report.Stage(4).Attempts(), 0);
    EXPECT_EQ(report.Stage(4).WinRate(), std::nullopt);
}

TEST_F(BalanceReportOfLines, MediansOverTheAttemptsThatGiveTheFigure) {
    const StageTally& two = report.Stage(2);
    // The times in order are 20, 30, 45 and 50, so the median is (30 + 45) / 2 = 37.5. The wins
    // alone give (20 + 30) / 2 and the losses (45 + 50) / 2.
    EXPECT_EQ(two.MedianSeconds(), 37.5);
    EXPECT_EQ(two.MedianSecondsOf(StageLine::Result::Win), 25);
    EXPECT_EQ(two.MedianSecondsOf(StageLine::Result::Lose), 47.5);
    EXPECT_EQ(two.MedianDestroyed(), 8.5);
    EXPECT_EQ(two.MedianSegments(), 10);
    EXPECT_EQ(two.MedianGold(), 17);
    EXPECT_EQ(two.MedianLevel(), 3.5);
    // The attempt that ran out of time says nothing about how long the stage takes.
    const StageTally& three = report.Stage(3);
    EXPECT_EQ(three.MedianSeconds(), 61);
    // The unfinished attempt is left out of the time but counts here: (2 + 5) / 2 = 3.5.
    EXPECT_EQ(three.MedianDestroyed(), 3.5);
    EXPECT_EQ(three.MedianGold(), std::nullopt);
    EXPECT_EQ(report.Stage(4).MedianSeconds(), std::nullopt);
}

TEST_F(BalanceReportOfLines, DamageSharesOfEachStagesTotal) {
    const StageTally& two = report.Stage(2);
    EXPECT_EQ(two.TotalDamage(), 2000);
    // 600 + 300 + 500 + 300 = 1700 from all four attempts; Fire Ring adds 200 + 100, which makes
    // the total of 2000.
    EXPECT_EQ(two.Damage("Sling Stones"), 1700);
    EXPECT_EQ(two.DamageShare("Sling Stones"), 0.85);
    EXPECT_EQ(two.DamageShare("Fire Ring"), 0.15);
    // A skill that did nothing in a stage with damage has a share of 0; a stage without damage,
    // like stage 4 below, has no shares.
    EXPECT_EQ(two.DamageShare("Frost Wave"), 0.0);
    EXPECT_EQ(report.Stage(3).DamageShare("Frost Wave"), 0.4);
    EXPECT_EQ(report.Stage(4).DamageShare("Sling Stones"), std::nullopt);
    // Skills in the order they first came; those of the lines outside the stages are not among them.
    EXPECT_EQ(report.Skills(), (std::vector<std::string>{"Sling Stones", "Fire Ring", "Frost Wave"}));
}

}  // namespace
}  // namespace Tarvix::App::Balance
