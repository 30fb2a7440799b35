/*
 * Exercises two halves of the balance tool: running game processes side by side, and judging what
 * each of them printed. The fixture tests start a fake game through ChildRunner::Run, where the
 * stage number picks its behaviour, and gather lines and results per child through the two
 * handlers. The later tests do without the runner: they hand literal JSON lines to
 * RunRecord::Take, close the record with End and a ChildResult built by hand, and then read
 * Failed, Failure or Lines. A last group checks how the gold of a new record is read, which gives
 * the starting point for counting earnings.
 */
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/tools/balance/ChildRunner.h"
#include "app/tools/balance/NewRecordGold.h"
#include "app/tools/balance/RunRecord.h"
#include "app/tools/balance/TempFolder.h"

namespace Tarvix::App::Balance {
namespace {

// The stand-in game, started as the balance command starts the real one, at the stage that picks its act.
class BalanceRunner : public testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so Fake may dereference the folder
    // without checking it.
    void SetUp() override {
        std::string problem;
        folder = TempFolder::Create("tarvix-runner-test-", problem);
        ASSERT_NE(folder, nullptr) << problem;
    }

    // Each call creates its own data folder, run-0, then run-1 and so on, so children that run
    // side by side never share one. The seed stays at 7, which the expected lines repeat.
    std::vector<std::string> Fake(int stage) {
        std::filesystem::path data = folder->Path() / ("run-" + std::to_string(next++));
        std::filesystem::create_directory(data);
        return {TARVIX_BALANCE_FAKE_GAME, "--headless", "--data-dir", data.string(), "--seed", "7", "--start-stage",
                std::to_string(stage)};
    }

    // Runs the commands; the lines and the end of each.
    void Run(const std::vector<std::vector<std::string>>& commands) {
        // Both vectors get one slot per command before the start, because the handlers index them
        // by child number and never grow them.
        lines.assign(commands.size(), {});
        results.assign(commands.size(), {});
        ChildRunner::Handlers handlers;
        // The count passed to keepOn already includes the line just stored, so the first line
        // gives 1. Returning false makes the runner stop that child.
        handlers.onLine = [this](std::size_t child, std::string_view line) {
            // Builds a string of its own from the view, so the text stays usable after the handler
            // has returned.
            lines[child].emplace_back(line);
            return keepOn(child, lines[child].size());
        };
        handlers.onEnd = [this](std::size_t child, const ChildResult& result) {
            results[child] = result;
            if (onEnd) onEnd(child);
        };
        // Expects no overall error even when one of the programs cannot start; such a failure is
        // reported in that child's own result.
        EXPECT_EQ(ChildRunner::Run(commands, settings, handlers), std::nullopt);
    }

    std::unique_ptr<TempFolder> folder;
    int next = 0;
    // Read when Run is called, so a test changes the limits before that.
    ChildRunner::Settings settings;
    std::function<bool(std::size_t, std::size_t)> keepOn = [](std::size_t, std::size_t) { return true; };
    // Empty unless a test sets it, hence the check in the handler: calling an empty std::function
    // throws.
    std::function<void(std::size_t)> onEnd;
    std::vector<std::vector<std::string>> lines;
    std::vector<ChildResult> results;
};

using End = ChildResult::End;

TEST_F(BalanceRunner, HandsOverEachLineAndTheExitCode) {
    Run({Fake(3), Fake(90), Fake(96)});
    ASSERT_EQ(lines[0].size(), 1u);
    // rfind with position 0 tests for a prefix, so the fields after the result may vary.
    EXPECT_EQ(lines[0][0].rfind("{\"stage\":3,\"seed\":7,\"result\":\"win\"", 0), 0u) << lines[0][0];
    EXPECT_EQ(results[0].end, End::Exited);
    EXPECT_EQ(results[0].code, 0);
    EXPECT_EQ(lines[1].size(), 1u);
    EXPECT_EQ(results[1].end, End::Exited);
    // A nonzero code is still an ordinary exit. The runner only passes it on; whether it spoils
    // the run is decided by RunRecord.
    EXPECT_EQ(results[1].code, 3);
    EXPECT_EQ(results[1].errTail, "fake game: stage 90\n");
    EXPECT_TRUE(lines[2].empty());
    EXPECT_EQ(results[2].code, 0);
}

TEST_F(BalanceRunner, ACrashIsTheSignalThatEndedIt) {
    Run({Fake(91)});
    EXPECT_EQ(results[0].end, End::Signalled);
    // For a signalled child the code field holds the signal number instead of an exit code.
    EXPECT_EQ(results[0].code, SIGSEGV);
    EXPECT_EQ(results[0].Describe(60), "was killed by signal 11 (Segmentation fault)");
}

TEST_F(BalanceRunner, AChildSilentPastTheLimitIsStopped) {
    // The runner counts in milliseconds while Describe takes seconds, so 300 here has to match the
    // 0.3 below.
    settings.lineLimit = std::chrono::milliseconds(300);
    Run({Fake(92)});
    EXPECT_EQ(results[0].end, End::TimedOut);
    EXPECT_EQ(results[0].errTail, "fake game: stage 92\n");
    EXPECT_EQ(results[0].Describe(0.3), "went 0.3 s without finishing a stage and was stopped");
}

// A process alive after the child ended would hold the pipe, and the run would wait for it for ever.
TEST_F(BalanceRunner, WhatAChildLeavesRunningIsStoppedWithIt) {
    // The limit lies above the 20 seconds allowed below, so a run that ended only because the
    // limit struck would fail the time check.
    settings.lineLimit = std::chrono::seconds(30);
    auto started = std::chrono::steady_clock::now();
    Run({Fake(93)});
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    EXPECT_EQ(results[0].end, End::Exited);
    EXPECT_EQ(results[0].code, 0);
    ASSERT_EQ(lines[0].size(), 1u);
    std::size_t at = lines[0][0].find("\"helper\":");
    ASSERT_NE(at, std::string::npos);
    // The searched text "helper": with its quotes and colon is 9 characters long, so at + 9 is the
    // first digit. stoi stops at the first character after the number.
    const pid_t helper = std::stoi(lines[0][0].substr(at + 9));
    // Gone, or a zombie waiting for whoever adopted it.
    bool gone = false;
    // Polls up to 200 times with 10 ms between, about two seconds, since a killed process may take
    // a moment to disappear.
    for (int i = 0; i < 200 && !gone; ++i) {
        std::ifstream stat("/proc/" + std::to_string(helper) + "/stat");
        std::string pid, name, state;
        // The first three fields of a Linux stat entry are the pid, the name in parentheses and
        // the state. If the process is gone the file cannot be opened, the reads fail and that
        // counts as gone.
        gone = !(stat >> pid >> name >> state) || state == "Z";
        if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(gone);
}

TEST_F(BalanceRunner, ALineWithoutEndIsStopped) {
    // Once an unfinished line passes this length the child is stopped, and the part already read
    // is not handed over as a line.
    settings.longestLine = 4096;
    Run({Fake(99)});
    EXPECT_EQ(results[0].end, End::LineTooLong);
    EXPECT_TRUE(lines[0].empty());
}

TEST_F(BalanceRunner, AChildIsStoppedOnceItsLinesAreEnough) {
    // Answers true for the first and second line and false for the third. The third is stored
    // before the question is asked, so exactly three lines remain.
    keepOn = [](std::size_t, std::size_t count) { return count < 3; };
    Run({Fake(95)});
    EXPECT_EQ(results[0].end, End::Stopped);
    EXPECT_EQ(lines[0], (std::vector<std::string>{"junk", "junk", "junk"}));
}

TEST_F(BalanceRunner, ALastLineWithoutItsBreakIsHandedOver) {
    // The runner passes on the cut text as it is; judging whether it is a stage line is left to
    // RunRecord.
    Run({Fake(98)});
    EXPECT_EQ(lines[0], (std::vector<std::string>{"{\"stage\":98,\"seed\":7,\"res"}));
}

TEST_F(BalanceRunner, AProgramThatCannotStartIsReported) {
    // The failed start comes first on purpose of the check below: the second command must still
    // run to its normal end.
    Run({{"/nonexistent/tarvix", "--headless"}, Fake(1)});
    EXPECT_EQ(results[0].end, End::NotStarted);
    EXPECT_EQ(results[0].problem, "/nonexistent/tarvix: No such file or directory");
    EXPECT_EQ(results[1].end, End::Exited);
}

TEST_F(BalanceRunner, NoMoreChildrenAtOnceThanJobs) {
    // Each prints its line at once and ends a fifth of a second later: the lines ahead of the ends count
    // the children running side by side.
    settings.jobs = 2;
    // Plain counters shared by both handlers through references, so the handlers must be called
    // one at a time. With two jobs they go 1, 2, back to 1 at an end, and up to 2 again.
    int running = 0;
    int most = 0;
    keepOn = [&](std::size_t, std::size_t) {
        most = std::max(most, ++running);
        return true;
    };
    onEnd = [&](std::size_t) { --running; };
    Run({Fake(88), Fake(88), Fake(88), Fake(88), Fake(88)});
    // Equality also shows that both slots were really used; a runner working through the children
    // one by one would reach only 1.
    EXPECT_EQ(most, 2);
    for (const ChildResult& result : results) EXPECT_EQ(result.code, 0);
}

// --- Checking a run's lines --------------------------------------------------------------------------

const char* WON = R"({"stage":3,"result":"win","destroyed":5,"sim_seconds":20})";
const char* LOST = R"({"stage":3,"result":"lose","destroyed":2,"sim_seconds":30})";

// With no error text the expected failure carries no "its last message" part.
ChildResult Exited(int code, const std::string& err = "") {
    ChildResult result;
    result.end = End::Exited;
    result.code = code;
    result.errTail = err;
    return result;
}

// A lost attempt ahead of the win does no harm. Take answers true for the win as well, so a run of
// a single stage is left to end by itself.
TEST(BalanceRunRecord, AStageRunCountsWhenItPrintsItsStageAndEndsWithZero) {
    RunRecord run(3, StageRange{1, 5});
    EXPECT_TRUE(run.Take(LOST));
    EXPECT_TRUE(run.Take(WON));
    run.End(Exited(0), 60);
    EXPECT_FALSE(run.Failed()) << run.Failure();
    EXPECT_EQ(run.Lines().size(), 2u);
}

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters and digits, or underscores.
struct Fault {
    const char* name;
    std::vector<std::string> lines;
    ChildResult end;
    std::string failure;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Fault.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const Fault& fault, std::ostream* os) { *os << fault.name; }

class BalanceRunFault : public testing::TestWithParam<Fault> {};

TEST_P(BalanceRunFault, FailsTheRunWithItsReason) {
    RunRecord run(3, StageRange{1, 5});
    // Feeds all the lines whatever Take answers, so the reason has to survive until End and
    // Failure.
    for (const std::string& line : GetParam().lines) run.Take(line);
    run.End(GetParam().end, 60);
    EXPECT_TRUE(run.Failed());
    EXPECT_EQ(run.Failure(), GetParam().failure);
}

// The error text has an earlier line and trailing blank ones, so a quoted last message must be the
// last line that is not empty: the one about serpent.json, not "loading".
ChildResult Ended(End end, int code = 0) {
    ChildResult result;
    result.end = end;
    result.code = code;
    result.errTail = "loading\ntarvix: assets/serpent.json: broken\n\n";
    return result;
}

// Several cases begin with a good win, which does not outweigh junk, a bad exit code or a crash.
// Quoted junk is made printable and short: the tab turns into a question mark, and 200 characters
// are cut to 120 followed by three dots.
INSTANTIATE_TEST_SUITE_P(
    Runs, BalanceRunFault,
    testing::Values(
        Fault{"NoLine", {}, Exited(0), "ended without a stage line"},
        Fault{"OtherStage", {R"({"stage":1,"result":"win","destroyed":5,"sim_seconds":20})"}, Exited(0),
              "played stage 1 instead of stage 3"},
        Fault{"Junk", {WON, "Segmentation\tfault"}, Exited(0),
              "printed a line that is not a stage line (not a JSON object): Segmentation?fault"},
        Fault{"LongJunk", {std::string(200, 'x')}, Exited(0),
              "printed a line that is not a stage line (not a JSON object): " + std::string(120, 'x') + "..."},
        Fault{"ExitCode", {WON}, Ended(End::Exited, 1),
              "exited with code 1; its last message: tarvix: assets/serpent.json: broken"},
        Fault{"Crash", {WON}, Ended(End::Signalled, SIGABRT),
              "was killed by signal 6 (Aborted); its last message: tarvix: assets/serpent.json: broken"},
        Fault{"Hang", {}, Ended(End::TimedOut),
              "went 60 s without finishing a stage and was stopped; its last message: tarvix: assets/serpent.json: broken"},
        Fault{"NotStarted", {}, [] {
                  // The end is left at its initial value, which the expected text requires to be
                  // the one for a program that did not start.
                  ChildResult result;
                  result.problem = "/x/tarvix: No such file or directory";
                  return result;
              }(),
              "could not be started: /x/tarvix: No such file or directory"}),
    [](const testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

TEST(BalanceRunRecord, WhatAnAttemptEarnedIsTheGoldItAddedWhileTheRunBuysNothing) {
    // The third argument is the gold held before the first attempt. The earnings are then 130 -
    // 100 = 30 and 150 - 130 = 20. The third line would give 155 - 150 = 5, but its own
    // gold_earned of 75 takes precedence.
    RunRecord run(3, StageRange{3, 3}, 100);
    run.Take(R"({"stage":3,"result":"lose","destroyed":2,"sim_seconds":30,"gold":130})");
    run.Take(R"({"stage":3,"result":"win","destroyed":5,"sim_seconds":20,"gold":150})");
    run.Take(R"({"stage":3,"result":"win","destroyed":5,"sim_seconds":20,"gold":155,"gold_earned":75})");
    ASSERT_EQ(run.Lines().size(), 3u);
    EXPECT_EQ(run.Lines()[0].goldEarned, 30);
    EXPECT_EQ(run.Lines()[1].goldEarned, 20);
    EXPECT_EQ(run.Lines()[2].goldEarned, 75);

    // Between the stages of a campaign that buys, the gold spent is not known; the game's own figure is.
    RunRecord buying(0, StageRange{1, 3}, 0, true);
    // Nothing can have been bought before the first attempt, so 5 - 0 = 5 is still known. After
    // the won stage the difference 8 - 5 might hide a purchase, so the second attempt gets no
    // figure.
    buying.Take(R"({"stage":1,"result":"win","destroyed":5,"sim_seconds":20,"gold":5})");
    buying.Take(R"({"stage":2,"result":"lose","destroyed":2,"sim_seconds":30,"gold":8})");
    buying.Take(R"({"stage":2,"result":"win","destroyed":5,"sim_seconds":20,"gold":9,"gold_earned":10})");
    EXPECT_EQ(buying.Lines()[0].goldEarned, 5);
    EXPECT_EQ(buying.Lines()[1].goldEarned, std::nullopt);
    EXPECT_EQ(buying.Lines()[2].goldEarned, 10);

    // Without the new record's gold the first attempt's pay is not known.
    RunRecord unknown(3, StageRange{3, 3});
    unknown.Take(R"({"stage":3,"result":"win","destroyed":5,"sim_seconds":20,"gold":150})");
    EXPECT_EQ(unknown.Lines()[0].goldEarned, std::nullopt);
}

TEST(BalanceRunRecord, ANewRecordsGoldIsTheDefaultRecordsGoldCount) {
    std::string problem;
    std::unique_ptr<TempFolder> folder = TempFolder::Create("tarvix-gold-test-", problem);
    ASSERT_NE(folder, nullptr) << problem;
    const std::filesystem::path file = folder->Path() / "record.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // ReadFile opens it. The second write truncates the same file.
    std::ofstream(file) << R"({"EnergyCount":25,"GoldCount":40,"GameModel":{"Stage":1,"Seed":1678}})";
    EXPECT_EQ(NewRecordGold::ReadFile(file), 40);
    std::ofstream(file) << R"({"GoldCount":"many"})";
    EXPECT_EQ(NewRecordGold::ReadFile(file), std::nullopt);
    EXPECT_EQ(NewRecordGold::ReadFile(folder->Path() / "missing.json"), std::nullopt);
    EXPECT_TRUE(NewRecordGold::Read().has_value()) << "the game's default record holds its gold";
}

TEST(BalanceRunRecord, ACampaignIsDoneWhenItWinsTheLastStage) {
    // Stage 0 asks for a campaign over the range rather than one fixed stage, so lines of
    // differing stages are accepted, even stage 1 below the range.
    RunRecord run(0, StageRange{2, 3});
    EXPECT_TRUE(run.Take(R"({"stage":1,"result":"win","destroyed":5,"sim_seconds":20})"));
    EXPECT_TRUE(run.Take(LOST));
    // Only a win of the range's last stage answers false; the loss on stage 3 just before did not.
    // In onLine a false answer stops the child, which is why the Stopped end below is no failure.
    EXPECT_FALSE(run.Take(WON));
    run.End(Ended(End::Stopped), 60);
    EXPECT_FALSE(run.Failed()) << run.Failure();
    EXPECT_EQ(run.Lines().size(), 3u);
}

TEST(BalanceRunRecord, ACampaignThatRunsOutOfAttemptsCountsAndOneStoppedBeforeItsEndFails) {
    RunRecord spent(0, StageRange{1, 3});
    EXPECT_TRUE(spent.Take(LOST));
    // Exit code 0 with nothing but a loss is a valid outcome of a campaign, so never reaching the
    // last stage is not a failure in itself.
    spent.End(Exited(0), 60);
    EXPECT_FALSE(spent.Failed());

    RunRecord stopped(0, StageRange{1, 3});
    EXPECT_TRUE(stopped.Take(LOST));
    stopped.End(Ended(End::Interrupted), 60);
    EXPECT_TRUE(stopped.Failed());
}

}  // namespace
}  // namespace Tarvix::App::Balance
