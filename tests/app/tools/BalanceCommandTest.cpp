#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/tools/BalanceCommand.h"
#include "app/tools/balance/GameProbe.h"
#include "app/tools/balance/ProgressLine.h"
#include "app/tools/balance/RoadSeeds.h"
#include "app/tools/balance/RunPlan.h"
#include "tests/app/cli/FailingOutput.h"
#include "tests/app/cli/ProgramRun.h"

namespace Tarvix::App::Balance {
namespace {

namespace fs = std::filesystem;

// The balance command against the stand-in game, with its temporary folders in a folder of the test's own
// ($TMPDIR) so that a folder left behind shows.
class BalanceCommand : public testing::Test {
protected:
    void SetUp() override {
        // A writable array and not a pointer to a literal, because mkdtemp writes the final name
        // over the X characters.
        char pattern[] = "/tmp/tarvix-balance-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        tmp = pattern;
        const char* earlier = std::getenv("TMPDIR");
        // Copied before setenv below, which may invalidate the pointer that getenv returned.
        if (earlier != nullptr) earlierTmp = earlier;
        setenv("TMPDIR", tmp.c_str(), 1);
        unsetenv("TARVIX_GAME");
        environment.defaultGame = TARVIX_BALANCE_FAKE_GAME;
        // Every fifth seed has no road, so the runs' seeds skip them.
        environment.roadAccepts = [](int seed) { return seed % 5 != 0; };
        // Fixed, because the number of parallel jobs follows the cores when --jobs isn't given.
        environment.cores = 4;
    }
    void TearDown() override {
        // A variable that was unset before is unset again, which is not the same as setting it to
        // an empty string.
        if (earlierTmp) setenv("TMPDIR", earlierTmp->c_str(), 1);
        else unsetenv("TMPDIR");
        fs::remove_all(tmp);
    }

    // Empties both streams first, so a test that calls it several times sees only the text of the
    // latest call.
    int Run(const std::vector<std::string>& args) {
        out.str("");
        err.str("");
        return RunBalanceCommand(args, out, err, environment);
    }
    bool TmpIsEmpty() const { return fs::is_empty(tmp); }

    fs::path tmp;
    std::optional<std::string> earlierTmp;
    BalanceEnvironment environment;
    std::ostringstream out;
    std::ostringstream err;
};

// A command line and the reason expected for it, without the "balance: " in front and the usage
// behind.
struct Refused {
    std::vector<std::string> args;
    const char* reason;
};

TEST_F(BalanceCommand, ABadCommandLineEndsWithTwoAndTheUsage) {
    // Each line has a single fault. Several sit right at a limit: 1..1001 is one stage more than
    // the 1000 allowed, and 0 is just below the lowest number of runs, seed and timeout.
    // --attempts is refused because upgrades are not greedy unless asked for, and a repeated
    // option is refused even when both values agree.
    const std::vector<Refused> cases = {
        {{}, "no stages given (--stages A..B)"},
        {{"--stages", "1..3"}, "no number of runs given (--runs N)"},
        {{"--runs", "2", "--stages", "3..1"},
         "--stages: \"3..1\" is not a range A..B of stages (whole numbers of at least 1, A not after B)"},
        {{"--stages", "1..1001", "--runs", "1"}, "--stages: 1..1001 is more than 1000 stages"},
        {{"--stages", "1..3", "--runs", "0"}, "--runs: \"0\" is not a whole number from 1 to 10000"},
        {{"--stages", "1..3", "--runs", "2", "--jobs", "x"}, "--jobs: \"x\" is not a whole number from 1 to 1024"},
        {{"--stages", "1..3", "--runs", "2", "--seed", "0"}, "--seed: \"0\" is not a whole number from 1 to 2147483646"},
        {{"--stages", "1..3", "--runs", "2", "--upgrades", "some"}, "--upgrades: \"some\" is not none or greedy"},
        {{"--stages", "1..3", "--runs", "2", "--cards", "first"}, "--cards: \"first\" is not random or best"},
        {{"--stages", "1..3", "--runs", "2", "--ads", "always"}, "--ads: \"always\" is not watch, skip or none"},
        {{"--stages", "1..3", "--runs", "2", "--attempts", "9"},
         "--attempts counts the attempts of a campaign: it goes with --upgrades greedy"},
        {{"--stages", "1..3", "--runs", "2", "--timeout", "0"}, "--timeout: \"0\" is not a whole number from 1 to 86400"},
        {{"--stages", "1..3", "--runs", "2", "--stages", "1..3"}, "--stages given twice"},
        {{"--stages", "1..3", "--runs"}, "--runs needs a value"},
        {{"--stages", "1..3", "--runs", "2", "--csv", ""}, "--csv needs a file name"},
        {{"--stages", "1..3", "--runs", "2", "--fast", "1"}, "unknown option \"--fast\""},
    };
    for (const Refused& refused : cases) {
        EXPECT_EQ(Run(refused.args), 2) << refused.reason;
        // A search from the end that may start only at position 0 is a test for a prefix, so the
        // rest of the usage text can change freely.
        EXPECT_EQ(err.str().rfind(std::string("balance: ") + refused.reason + "\nusage: tarvix-tools balance", 0), 0u)
            << err.str();
        EXPECT_EQ(out.str(), "");
    }
    EXPECT_TRUE(TmpIsEmpty());
}

TEST_F(BalanceCommand, TheHelpExplainsHowStagesAreCovered) {
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(out.str().find("--start-stage S"), std::string::npos);
    EXPECT_NE(out.str().find("--upgrades greedy: N campaigns"), std::string::npos);
}

// The code tells two cases apart: 2 when the named program can't be started or lacks an option the
// command needs, 1 when it starts but fails while being asked for its options.
TEST_F(BalanceCommand, AGameItCannotUseIsRefusedBeforeAnyRun) {
    EXPECT_EQ(Run({"--stages", "1..2", "--runs", "1", "--game", "/nonexistent/tarvix"}), 2);
    EXPECT_EQ(err.str(), "balance: the game \"/nonexistent/tarvix\" cannot be run: No such file or directory (name it "
                         "with --game PROGRAM or $TARVIX_GAME)\n");
    // A program that lists none of the game's options.
    EXPECT_EQ(Run({"--stages", "1..2", "--runs", "1", "--game", "/bin/true"}), 2);
    EXPECT_EQ(err.str(), "balance: the game does not take --headless (\"/bin/true\")\n");
    // Unlike /bin/true, this program exits with 1 when asked for help, so the command never gets
    // as far as comparing options.
    EXPECT_EQ(Run({"--stages", "1..2", "--runs", "1", "--game", "/bin/false"}), 1);
    EXPECT_EQ(err.str(), "balance: cannot ask the game for its options: \"/bin/false --help\" exited with code 1\n");
    // A report file made for the check goes again; one that was there keeps what it held.
    std::ofstream(tmp / "old.svg") << "old";
    EXPECT_EQ(Run({"--stages", "1..2", "--runs", "1", "--game", "/bin/true", "--csv", (tmp / "new.csv").string(), "--svg",
                   (tmp / "old.svg").string()}),
              2);
    // Whether a report can be written is tried before the game is refused, so the trial has to
    // remove a file it created and must not truncate one that existed.
    EXPECT_FALSE(fs::exists(tmp / "new.csv"));
    std::ifstream old(tmp / "old.svg");
    std::string held;
    std::getline(old, held);
    EXPECT_EQ(held, "old");
    // Removed by the test itself, or the check for an empty folder at the end would find it.
    fs::remove(tmp / "old.svg");
    EXPECT_EQ(Run({"--stages", "1..2", "--runs", "1", "--svg", tmp.string()}), 2);
    EXPECT_EQ(err.str(), "balance: --svg: \"" + tmp.string() + "\" is a folder\n");
    EXPECT_EQ(Run({"--stages", "1..2", "--runs", "1", "--csv", (tmp / "missing" / "x.csv").string()}), 2);
    EXPECT_NE(err.str().find("--csv: \"" + (tmp / "missing" / "x.csv").string() + "\" cannot be written"), std::string::npos)
        << err.str();
    EXPECT_TRUE(TmpIsEmpty());
}

TEST_F(BalanceCommand, RunsEveryStageFromARecordAtThatStage) {
    const fs::path csv = tmp / "report.csv";
    const fs::path svg = tmp / "report.svg";
    ASSERT_EQ(Run({"--stages", "1..2", "--runs", "3", "--csv", csv.string(), "--svg", svg.string()}), 0) << err.str();
    // The whole text is compared, column widths included. That is possible because nothing in it
    // depends on the clock: the elapsed time goes to the error stream, where only the beginning of
    // the line is checked.
    EXPECT_EQ(out.str(),
              "balance: stages 1..2, 3 runs per stage, each from a new record at its stage, upgrades none, cards random, "
              "seeds from 1\n"
              "\n"
              "stage  runs  attempts  wins  win rate  time (s)  destroyed  gold  level\n"
              "1         3         3     3   100.0 %      10.5          6     6      1\n"
              "2         3         3     0     0.0 %      20.5          7    14      2\n"
              "time, destroyed, gold, level: medians over the stage's attempts (time: simulated seconds of the attempts "
              "won or lost; gold: earned in the attempt)\n"
              "\n"
              "damage share per skill (% of the stage's damage)\n"
              "skill           1    2\n"
              "Sling Stones  67%  80%\n"
              "Fire Ring     33%  20%\n");
    EXPECT_EQ(err.str().rfind("balance: 6 runs in ", 0), 0u) << err.str();
    EXPECT_EQ(err.str().find("failed"), std::string::npos);
    std::ifstream csvIn(csv);
    std::string header;
    std::getline(csvIn, header);
    EXPECT_EQ(header.rfind("stage,runs,attempts,wins,", 0), 0u);
    std::ifstream svgIn(svg);
    std::string svgText((std::istreambuf_iterator<char>(svgIn)), std::istreambuf_iterator<char>());
    EXPECT_NE(svgText.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
    EXPECT_NE(svgText.find("</svg>\n"), std::string::npos);
    // Every run's data folder and their parent are gone; only the two reports are left.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp), fs::directory_iterator()), 2);

    // The same command gives the same report.
    const std::string first = out.str();
    // One job at a time instead of the four that the fixture's cores give. Runs can finish in
    // another order then, and the report must not show it.
    ASSERT_EQ(Run({"--stages", "1..2", "--runs", "3", "--jobs", "1"}), 0);
    EXPECT_EQ(out.str(), first);
}

TEST_F(BalanceCommand, GreedyUpgradesPlayCampaignsUntilTheLastStageIsWon) {
    // Campaigns start at stage 1 even though only stages 2 and 3 are reported. The limit of 15
    // attempts matches five for each of the three stages up to the last.
    ASSERT_EQ(Run({"--stages", "2..3", "--runs", "2", "--upgrades", "greedy"}), 0) << err.str();
    // The stand-in loses every stage once before it wins it.
    EXPECT_NE(out.str().find("campaigns from stage 1 (at most 15 attempts each), upgrades greedy"), std::string::npos);
    // Each of the two campaigns loses the stage once and then wins it, which makes 4 attempts, 2
    // wins and 50 %.
    EXPECT_NE(out.str().find("2         2         4     2    50.0 %      20.5"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("3         2         4     2    50.0 %      30.5"), std::string::npos) << out.str();

    // Five attempts reach stage 3 once and lose it; running out of attempts is no failure.
    ASSERT_EQ(Run({"--stages", "2..3", "--runs", "2", "--upgrades", "greedy", "--attempts", "5"}), 0) << err.str();
    // The five attempts go: stage 1 lost, stage 1 won, stage 2 lost, stage 2 won, stage 3 lost.
    // Two campaigns therefore give stage 3 two attempts and no win.
    EXPECT_NE(out.str().find("3         2         2     0     0.0 %      30.5"), std::string::npos) << out.str();
    EXPECT_TRUE(TmpIsEmpty());
}

TEST_F(BalanceCommand, FailedRunsAreNamedLeftOutAndEndWithOne) {
    EXPECT_EQ(Run({"--stages", "89..92", "--runs", "2", "--timeout", "1", "--jobs", "8"}), 1);
    // Runs are numbered from 0 in stage order, two to a stage: run 4 is the first of stage 91 and
    // has the fifth usable seed, which is 6. Each message is looked for anywhere in the text, as
    // the runs end in no fixed order.
    const std::string messages = err.str();
    // Seeds 1, 2, 3, 4, 6, 7, 8, 9: 5 has no road.
    for (const char* failure : {"balance: run 2 (stage 90, seed 3) failed: exited with code 3; its last message: fake "
                                "game: stage 90\n",
                                "balance: run 3 (stage 90, seed 4) failed: exited with code 3",
                                "balance: run 4 (stage 91, seed 6) failed: was killed by signal 11 (Segmentation fault)",
                                "balance: run 7 (stage 92, seed 9) failed: went 1 s without finishing a stage and was stopped"})
        EXPECT_NE(messages.find(failure), std::string::npos) << failure << "\n" << messages;
    EXPECT_NE(messages.find("balance: 8 runs in "), std::string::npos);
    // Both runs of stages 90, 91 and 92 failed, and the two of stage 89 did not.
    EXPECT_NE(messages.find(", 6 failed\n"), std::string::npos);
    EXPECT_NE(out.str().find("89        2         2     2   100.0 %"), std::string::npos) << out.str();
    // The stage keeps its row with zeros, and its win rate is a dash because there is nothing to
    // divide by.
    EXPECT_NE(out.str().find("90        0         0     0         -"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("6 of 8 runs failed and are left out (see standard error)"), std::string::npos);
    EXPECT_TRUE(TmpIsEmpty());
}

TEST_F(BalanceCommand, AReportThatCannotBeWrittenEndsWithOne) {
    // Fails only when flushed, so the command has to flush and look at the stream before it picks
    // its exit code. It is passed directly because Run writes to the fixture's own stream.
    App::Test::FailingOutput full(App::Test::FailingOutput::When::Flushing);
    EXPECT_EQ(RunBalanceCommand({"--stages", "1..1", "--runs", "1"}, full, err, environment), 1);
    EXPECT_NE(err.str().find("balance: 1 run in "), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("balance: could not write the output; what was printed is incomplete\n"), std::string::npos)
        << err.str();
    EXPECT_TRUE(TmpIsEmpty());
}

TEST_F(BalanceCommand, ARequestTheGameCannotPlayIsRefused) {
    BalanceRequest request;
    request.stages = StageRange{1, 1};
    // The set grows by one option at a time, so that each refusal leads to the next check. The
    // plan names one missing option and not a list.
    std::set<std::string> oneStageGame{"--headless", "--seed", "--data-dir", "--frames"};
    // A new record already begins at stage 1, so --start-stage isn't needed for this range; with
    // 1..4 the first stage that needs it is 2.
    EXPECT_EQ(RunPlan::Refusal(request, oneStageGame), std::nullopt);
    request.stages = StageRange{1, 4};
    EXPECT_EQ(RunPlan::Refusal(request, oneStageGame),
              "the game does not take --start-stage, so it cannot start a new record at stage 2");
    // Campaigns reach later stages by playing, so --start-stage is no longer asked for, but buying
    // upgrades and playing several stages are.
    request.greedyUpgrades = true;
    EXPECT_EQ(RunPlan::Refusal(request, oneStageGame), "the game does not take --upgrades, so it cannot buy upgrades");
    oneStageGame.insert("--upgrades");
    EXPECT_EQ(RunPlan::Refusal(request, oneStageGame), "the game does not take --stages, so it cannot play a campaign");
    oneStageGame.insert("--stages");
    EXPECT_EQ(RunPlan::Refusal(request, oneStageGame), std::nullopt);
    // The request was accepted just above without --cards in the set. The option is required only
    // once the user has chosen a value, since ignoring that choice would give a misleading report.
    request.cardsGiven = true;
    EXPECT_EQ(RunPlan::Refusal(request, oneStageGame), "the game does not take --cards");
}

TEST(BalancePlan, EachRunItsStageSeedAndFolder) {
    std::string problem;
    const std::vector<std::string> args{"--stages", "2..3", "--runs", "2", "--cards", "best", "--ads", "skip"};
    std::optional<BalanceRequest> request = BalanceRequest::Parse(args, 4, problem);
    ASSERT_TRUE(request.has_value()) << problem;
    EXPECT_EQ(request->jobs, 4);
    const std::set<std::string> game{"--headless", "--seed", "--data-dir", "--start-stage", "--stages", "--upgrades", "--cards", "--ads"};
    // Two stages with two runs each take the four seeds in order, stage by stage: run 2 is the
    // first of stage 3 and gets the third seed, 4. The index also names the data folder, so runs
    // at the same time never share one.
    std::vector<PlannedRun> runs = RunPlan::Make(*request, "/g/tarvix", game, {1, 2, 4, 6}, "/t");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[2].stage, 3);
    EXPECT_EQ(runs[2].seed, 4);
    EXPECT_EQ(runs[2].command, (std::vector<std::string>{"/g/tarvix", "--headless", "--data-dir", "/t/run-2", "--seed", "4",
                                                         "--start-stage", "3", "--stages", "1", "--upgrades", "none",
                                                         "--cards", "best", "--ads", "skip"}));
    // The one-stage game gets only what it takes.
    runs = RunPlan::Make(*request, "/g/tarvix", {"--headless", "--seed", "--data-dir", "--ads"}, {1, 2, 4, 6}, "/t");
    // Make only leaves out what the game doesn't take, even the chosen --cards best; turning such
    // a request down is the job of RunPlan::Refusal.
    EXPECT_EQ(runs[0].command, (std::vector<std::string>{"/g/tarvix", "--headless", "--data-dir", "/t/run-0", "--seed", "1",
                                                         "--ads", "skip"}));

    request = BalanceRequest::Parse({"--stages", "1..4", "--runs", "3", "--upgrades", "greedy"}, 4, problem);
    ASSERT_TRUE(request.has_value()) << problem;
    // With greedy upgrades a run is a whole campaign, so three runs need three seeds and not one
    // for each of the four stages.
    runs = RunPlan::Make(*request, "/g/tarvix", game, {5, 6, 7}, "/t");
    ASSERT_EQ(runs.size(), 3u);
    // Zero marks a run that isn't tied to one stage.
    EXPECT_EQ(runs[1].stage, 0);
    // The limit of 20 attempts is passed as --stages, five for each of the four stages. --cards is
    // given with its default because this game takes it, while --ads is absent because the request
    // didn't set it.
    EXPECT_EQ(runs[1].command, (std::vector<std::string>{"/g/tarvix", "--headless", "--data-dir", "/t/run-1", "--seed", "6",
                                                         "--stages", "20", "--upgrades", "greedy", "--cards", "random"}));
}

TEST(BalanceSeeds, TheAcceptedSeedsInOrderGoingOnAtOne) {
    EXPECT_EQ(RoadSeeds::Pick(1, 5, [](int seed) { return seed % 3 != 0; }), (std::vector<int>{1, 2, 4, 5, 7}));
    // After 2147483646 the search goes on at 1. The next number is the largest int, which is
    // outside the seed range, and counting past it would overflow.
    EXPECT_EQ(RoadSeeds::Pick(2147483645, 3, [](int) { return true; }), (std::vector<int>{2147483645, 2147483646, 1}));
    // The search must end without a result when no seed is accepted.
    EXPECT_EQ(RoadSeeds::Pick(1, 2, [](int) { return false; }), std::nullopt);
}

// The seeds the balance runs pick must be those the game itself starts on, or every run on one fails. The
// accepted ones are played by the report test below; here the game refuses the first one turned down.
TEST(BalanceSeeds, TheGameRefusesASeedTheyTurnDown) {
    RoadSeeds roads;
    // The limit of 1000 keeps the search from running on if every seed is accepted; the assertion
    // after it then fails instead of trying a seed that was never turned down.
    int refused = 1;
    while (refused < 1000 && roads.Accepts(refused)) ++refused;
    ASSERT_LT(refused, 1000);
    App::Test::ProgramRun run = App::Test::ProgramRun::Start(
        TARVIX_GAME_PROGRAM, {"--headless", "--seed", std::to_string(refused), "--frames", "1"}, "/dev/null");
    EXPECT_EQ(run.code, 2) << "seed " << refused << ": " << run.err;
}

TEST(BalanceGameProbe, TheOptionsAHelpTextLists) {
    // Covers the ways an option can appear: after a short form and a comma, in brackets, with a
    // hyphen inside, and in the middle of a description. The last line holds lookalikes that must
    // not count: three dashes, dashes inside a word, a capital letter and a digit.
    const std::string help =
        "Usage: tarvix [OPTIONS]\n\nOptions:\n  -h,--help                   Print this help message and exit\n"
        "  --headless                  run without a window\n  --data-dir DIR              folder (created when missing)\n"
        "  [--start-stage S]\n  --seed N                    road seed (1 .. 2147483646); see also --frames\n"
        "  ---x  a--b  --Upper --9\n";
    EXPECT_EQ(GameProbe::OptionsIn(help),
              (std::set<std::string>{"--help", "--headless", "--data-dir", "--start-stage", "--seed", "--frames"}));
    std::string problem;
    std::optional<std::set<std::string>> fake = GameProbe::Options(TARVIX_BALANCE_FAKE_GAME, problem);
    ASSERT_TRUE(fake.has_value()) << problem;
    EXPECT_EQ(fake->count("--start-stage"), 1u);
}

TEST(BalanceProgress, ABarOnATerminalAndAFinalLineEverywhere) {
    // Half of the runs fill 15 of the 30 marks, and 12.4 seconds are shown as 12. The second case
    // has no failures and leaves that part out.
    EXPECT_EQ(ProgressLine::Bar(150, 300, 2, 12.4), "balance [###############...............]  150/300 runs  2 failed  12 s");
    EXPECT_EQ(ProgressLine::Bar(0, 7, 0, 0), "balance [..............................]  0/7 runs  0 s");

    std::ostringstream terminal;
    // The flag says whether the stream is a terminal. One run of four is 7.5 marks, so the checks
    // below look for seven and hold whether the half is rounded up or down.
    ProgressLine bar(terminal, true, 4);
    bar.Update(1, 0);
    bar.Message("balance: run 1 failed");
    bar.Finish(4, 1);
    EXPECT_EQ(terminal.str().rfind("\r\033[Kbalance [#######", 0), 0u) << terminal.str();
    // The carriage return and the erase sequence clear the bar before the message is printed; the
    // bar is then drawn again below it. Without the erasing, a shorter text would leave the end of
    // the bar on the line.
    EXPECT_NE(terminal.str().find("\r\033[Kbalance: run 1 failed\n\r\033[Kbalance [#######"), std::string::npos);
    EXPECT_NE(terminal.str().find("\r\033[Kbalance: 4 runs in "), std::string::npos);

    std::ostringstream file;
    ProgressLine plain(file, false, 4);
    plain.Update(1, 0);
    plain.Message("balance: run 1 failed");
    plain.Update(4, 1);
    plain.Finish(4, 1);
    // The message is followed directly by the final line, so the two updates wrote nothing. In a
    // log file every redrawn bar would stay as clutter.
    EXPECT_EQ(file.str().rfind("balance: run 1 failed\nbalance: 4 runs in ", 0), 0u) << file.str();
    EXPECT_EQ(file.str().find('\r'), std::string::npos);
    // The expected ending is 11 characters long, counting the line break.
    EXPECT_EQ(file.str().substr(file.str().size() - 11), ", 1 failed\n");
}

// The built tools program, asked to stop while its games hang: it stops them and leaves nothing behind.
TEST(BalanceProgram, AnInterruptStopsEveryGameAndRemovesTheFolders) {
    char pattern[] = "/tmp/tarvix-balance-interrupt-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path tmp = pattern;
    std::vector<std::string> environment{"TMPDIR=" + tmp.string(), std::string("TARVIX_GAME=") + TARVIX_BALANCE_FAKE_GAME};
    for (char** variable = environ; *variable != nullptr; ++variable)
        if (std::string(*variable).rfind("TMPDIR=", 0) != 0) environment.emplace_back(*variable);
    // Holds pointers into the strings of environment, so it is filled only after that vector is
    // complete: adding a string later could move them. The same goes for argv, and both lists must
    // end with a null pointer.
    std::vector<char*> envp;
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::vector<std::string> args{TARVIX_TOOLS_PROGRAM, "balance", "--stages", "92..92", "--runs", "3", "--timeout", "120"};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // The error text goes to a file beside the folder, not in it. Inside, it would break the check
    // for an empty folder and the loop below, which opens each entry as a folder.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (tmp.string() + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t tool = 0;
    ASSERT_EQ(posix_spawn(&tool, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);

    // The three games are running once each has left its process id in its data folder.
    std::vector<pid_t> games;
    // Waits up to 3000 times 10 ms, about 30 seconds. The list is rebuilt on each pass, so a game
    // found twice isn't counted twice.
    for (int wait = 0; wait < 3000 && games.size() < 3; ++wait) {
        games.clear();
        for (const fs::directory_entry& balance : fs::directory_iterator(tmp))
            for (const fs::directory_entry& run : fs::directory_iterator(balance.path())) {
                // The folders are two levels deep: one for the command, and in it one for each
                // run. A record that isn't there yet just gives no line, and the next pass looks
                // again.
                std::ifstream record(run.path() / "record.json");
                std::string text;
                // Only a whole record: one read while it is being written could give a wrong process id.
                if (std::getline(record, text) && text.rfind("{\"pid\":", 0) == 0 && text.back() == '}')
                    games.push_back(std::stoi(text.substr(7)));
            }
        if (games.size() < 3) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(games.size(), 3u);
    // Sent to the tool alone and not to a process group, so the games end only if the tool stops
    // them.
    kill(tool, SIGINT);
    int status = 0;
    ASSERT_EQ(waitpid(tool, &status, 0), tool);
    // The tool must end by its own exit and not be killed by the signal, since only then can it
    // stop its games and remove their folders.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // Signal 0 is not delivered; it only asks whether the process exists. A game that was killed
    // but not yet waited for would still count as existing.
    for (pid_t game : games) EXPECT_NE(kill(game, 0), 0) << "game " << game << " is still running";
    EXPECT_TRUE(fs::is_empty(tmp));
    std::ifstream errIn(tmp.string() + ".err");
    std::string errText((std::istreambuf_iterator<char>(errIn)), std::istreambuf_iterator<char>());
    EXPECT_NE(errText.find("balance: stopped by signal 2 (Interrupt) after 0 of 3 runs; no report\n"), std::string::npos)
        << errText;
    fs::remove_all(tmp);
    fs::remove(tmp.string() + ".err");
}

// The real headless game, through the whole command: it takes the seeds picked for it, and its stage lines
// are read as the report expects.
TEST(BalanceProgram, TheHeadlessGamesLinesMakeAReport) {
    // roadAccepts keeps the value BalanceEnvironment gives it. The fixture's rule about every
    // fifth seed says nothing about which roads the real game can build.
    BalanceEnvironment environment;
    environment.defaultGame = TARVIX_GAME_PROGRAM;
    environment.cores = 2;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunBalanceCommand({"--stages", "1..1", "--runs", "2"}, out, err, environment), 0) << err.str();
    // The line break before the 1 ties the match to the start of the row for stage 1. Only the two
    // runs and two attempts are checked, because whether they are won depends on how the game
    // plays out.
    EXPECT_NE(out.str().find("\n1         2         2"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace Tarvix::App::Balance
