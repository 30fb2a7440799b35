/*
 * Measures game balance by running the headless game many times in child processes and summarising
 * what they print. A command passes through fixed stages: parse the request, check the game
 * program and the report files, ask the game for its options, pick seeds, plan the runs, play
 * them, then report. Whatever can be refused cheaply is refused before the first game starts.
 * Plans, commands and records are parallel lists, and the index of a run ties them together in the
 * runner's callbacks. Failed runs are counted and named but add nothing to the figures.
 */
#include "app/tools/BalanceCommand.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <thread>
#include <tuple>

#include "app/cli/OutputCheck.h"
#include "app/tools/balance/BalanceReport.h"
#include "app/tools/balance/BalanceRequest.h"
#include "app/tools/balance/ChildRunner.h"
#include "app/tools/balance/GameProbe.h"
#include "app/tools/balance/NewRecordGold.h"
#include "app/tools/balance/ProgressLine.h"
#include "app/tools/balance/ReportCsv.h"
#include "app/tools/balance/ReportFile.h"
#include "app/tools/balance/ReportSvg.h"
#include "app/tools/balance/ReportText.h"
#include "app/tools/balance/RoadSeeds.h"
#include "app/tools/balance/RunPlan.h"
#include "app/tools/balance/RunRecord.h"
#include "app/tools/balance/TempFolder.h"

namespace Tarvix::App {

using namespace Balance;

namespace {

// Covers more than a failed game: also a failed probe, seeds or folders that cannot be had, a stop
// by signal and a report file that cannot be written.
constexpr int RUN_FAILED = 1;
constexpr int BAD_USAGE = 2;
constexpr const char* GAME_VARIABLE = "TARVIX_GAME";

constexpr const char* USAGE =
    "usage: tarvix-tools balance --stages A..B --runs N [--upgrades none|greedy] [--cards random|best]\n"
    "                            [--ads watch|skip|none] [--jobs J] [--seed S] [--csv FILE] [--svg FILE]\n"
    "                            [--attempts M] [--timeout SECONDS] [--game PROGRAM]\n"
    "  plays the headless game many times and prints per stage: the runs and attempts, the wins and the win\n"
    "  rate, the median stage time (simulated seconds of the attempts won or lost), the median segments\n"
    "  destroyed, gold earned and level reached, and each skill's share of the stage's damage.\n"
    "  Each run is its own `tarvix --headless` process with a fresh data folder in a temporary folder (removed\n"
    "  afterwards), at most J at once.\n"
    "  How the stages are covered:\n"
    "    --upgrades none (default): every stage S of A..B is played by N runs, each from a new record that\n"
    "      starts at stage S (--start-stage S) with nothing bought, one attempt each; so a stage is measured even\n"
    "      when most runs would never get that far.\n"
    "    --upgrades greedy: N campaigns, each from a new record at stage 1, buying upgrades whenever gold allows,\n"
    "      until it wins stage B or has made M stage attempts; the figures of stage S come from every attempt\n"
    "      the campaigns made at S, retries after a loss included.\n"
    "  Run i (counted from 0, stage by stage) starts on the i-th seed from S on whose road the road generator\n"
    "  accepts, so the same command gives the same report.\n"
    "  --stages A..B     the first and the last stage (whole numbers of at least 1, A not after B)\n"
    "  --runs N          runs per stage, or campaigns with --upgrades greedy (1 to 10000)\n"
    "  --cards X         the autoplayer's card choice: random (default) or best\n"
    "  --ads X           the autoplayer's answer to rewarded videos: watch, skip or none (default: the game's)\n"
    "  --jobs J          most games at once (default: the number of cores)\n"
    "  --seed S          the first start seed (1 to 2147483646, default 1)\n"
    "  --csv FILE        also writes the per-stage figures, with each skill's damage and share, as CSV\n"
    "  --svg FILE        also writes a chart of the win rate and the median stage time per stage\n"
    "  --attempts M      most stage attempts of one campaign (default 5 per stage up to B)\n"
    "  --timeout T       real seconds a game may take for one stage before it is stopped (default 60)\n"
    "  --game PROGRAM    the headless game (default: $TARVIX_GAME, else tarvix beside tarvix-tools)\n"
    "  A run that crashes, hangs, prints a malformed line or exits with a code other than 0 is reported with its\n"
    "  stage and seed and left out of the figures. Exit code 0 when every run counted, 1 when any failed,\n"
    "  2 for a bad command line or a request the game cannot play.\n";

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string GameProgram(const BalanceRequest& request, const BalanceEnvironment& environment) {
    // The command line wins over the environment variable, and that over the default. A variable
    // that is set but empty counts as not set.
    if (request.game) return *request.game;
    const char* variable = std::getenv(GAME_VARIABLE);
    if (variable != nullptr && *variable != '\0') return variable;
    return environment.defaultGame;
}

// How the stages were measured: the report's first line after the stages, and the chart's subtitle.
std::string Method(const BalanceRequest& request, const std::set<std::string>& gameOptions) {
    // Gives, for example, "10 runs per stage, each from a new record at its stage, upgrades none,
    // cards random, seeds from 1". The card choice is named only if the game offers that option,
    // since otherwise the request's value says nothing about how it played.
    std::string method;
    if (request.Campaign())
        method = std::to_string(request.runs) + " campaigns from stage 1 (at most " + std::to_string(request.Attempts()) +
                 " attempts each), upgrades greedy";
    else
        method = std::to_string(request.runs) + " runs per stage, each from a new record at its stage, upgrades none";
    method += gameOptions.count("--cards") ? ", cards " + request.cards : ", cards as the game chooses";
    if (request.ads) method += ", ads " + *request.ads;
    return method + ", seeds from " + std::to_string(request.seed);
}

std::string RunName(const PlannedRun& run) {
    std::string name = "run " + std::to_string(run.index) + " (";
    // A stage of 0 marks a campaign, which has no single stage. The result reads "run 3 (stage 7,
    // seed 12)" or "run 3 (campaign, seed 12)".
    if (run.stage > 0) name += "stage " + std::to_string(run.stage) + ", ";
    else name += "campaign, ";
    return name + "seed " + std::to_string(run.seed) + ")";
}

// The report files asked for, checked before any game runs.
bool OpenReportFiles(const BalanceRequest& request, std::unique_ptr<ReportFile>& csv, std::unique_ptr<ReportFile>& svg,
                     std::ostream& err) {
    std::string problem;
    // Goes over both options through pointers, so that one loop body fills either of the caller's
    // files. An option not given leaves its file null, which later means that no such report is
    // written.
    for (auto [name, option, file] : {std::tuple{&request.csv, "--csv", &csv}, std::tuple{&request.svg, "--svg", &svg}}) {
        if (!*name) continue;
        *file = ReportFile::Open(**name, problem);
        if (!*file) {
            err << "balance: " << option << ": " << problem << "\n";
            return false;
        }
    }
    return true;
}

// The start seeds of the runs: the accepted seeds from --seed on.
std::optional<std::vector<int>> PickSeeds(const BalanceRequest& request, const BalanceEnvironment& environment,
                                          std::ostream& err) {
    std::optional<std::vector<int>> seeds;
    try {
        // Declared outside the branch because the lambda below refers to it; it has to live until
        // Pick has finished calling accepts.
        std::unique_ptr<RoadSeeds> roads;
        std::function<bool(int)> accepts = environment.roadAccepts;
        // A test supplied by the environment replaces the real road generator, which is then not
        // even constructed.
        if (!accepts) {
            roads = std::make_unique<RoadSeeds>();
            accepts = [&roads](int seed) { return roads->Accepts(seed); };
        }
        seeds = RoadSeeds::Pick(request.seed, request.RunCount(), accepts);
    } catch (const std::exception& error) {
        err << "balance: cannot check the roads of the seeds: " << error.what() << "\n";
        return std::nullopt;
    }
    // Reached only without an exception, so an empty result here means that the search ran and
    // found fewer seeds than there are runs.
    if (!seeds) err << "balance: the road generator accepts too few seeds from " << request.seed << " on\n";
    return seeds;
}

}  // namespace

BalanceEnvironment BalanceEnvironment::OfThisProgram() {
    BalanceEnvironment environment;
    std::error_code error;
    // On Linux this link leads to the running executable, so the game is looked for in the same
    // folder. If the link cannot be read, the bare name is used.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    environment.defaultGame = error ? "tarvix" : (self.parent_path() / "tarvix").string();
    // Standard error is tested, not standard output, because progress is written to err; the
    // report can be redirected without affecting it.
    environment.terminal = isatty(STDERR_FILENO) == 1;
    // The library may return 0 when it cannot tell the number of cores, so this value is not
    // guaranteed to be positive.
    environment.cores = static_cast<int>(std::thread::hardware_concurrency());
    return environment;
}

int RunBalanceCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Supplies the surroundings of the real process; the overload below takes them as a parameter,
    // so a caller can choose the game, the terminal flag, the core count and the seed test.
    return RunBalanceCommand(args, out, err, BalanceEnvironment::OfThisProgram());
}

int RunBalanceCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      const BalanceEnvironment& environment) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << USAGE;
        return OutputCheck::Flush(out, err, "balance") ? 0 : OutputCheck::WRITE_FAILED;
    }
    std::string problem;
    std::optional<BalanceRequest> request = BalanceRequest::Parse(args, environment.cores, problem);
    if (!request) {
        err << "balance: " << problem << "\n" << USAGE;
        return BAD_USAGE;
    }
    const std::string game = GameProgram(*request, environment);
    // Tested before anything is planned, so a wrong path gives one clear message and exit code 2
    // rather than a failure for every run.
    if (access(game.c_str(), X_OK) != 0) {
        err << "balance: the game " << Quoted(game) << " cannot be run: " << std::strerror(errno)
            << " (name it with --game PROGRAM or $" << GAME_VARIABLE << ")\n";
        return BAD_USAGE;
    }
    std::unique_ptr<ReportFile> csv;
    std::unique_ptr<ReportFile> svg;
    if (!OpenReportFiles(*request, csv, svg, err)) return BAD_USAGE;

    // The options the game reports decide what can be asked of it: the refusal, the planned
    // commands and the method line all depend on this set.
    std::optional<std::set<std::string>> gameOptions = GameProbe::Options(game, problem);
    if (!gameOptions) {
        err << "balance: cannot ask the game for its options: " << problem << "\n";
        return RUN_FAILED;
    }
    if (std::optional<std::string> refusal = RunPlan::Refusal(*request, *gameOptions)) {
        err << "balance: " << *refusal << " (" << Quoted(game) << ")\n";
        return BAD_USAGE;
    }

    std::optional<std::vector<int>> seeds = PickSeeds(*request, environment, err);
    if (!seeds) return RUN_FAILED;
    // Held until the function returns, since the planned data folders are derived from its path
    // and are used while the games run.
    std::unique_ptr<TempFolder> folder = TempFolder::Create("tarvix-balance-", problem);
    if (!folder) {
        err << "balance: " << problem << "\n";
        return RUN_FAILED;
    }
    const std::vector<PlannedRun> runs = RunPlan::Make(*request, game, *gameOptions, *seeds, folder->Path());
    // Filled in the order of runs, so entry i of each list belongs to the same run. The callbacks
    // index records directly, so the list must be complete before the runner starts and must not
    // be reordered afterwards.
    std::vector<std::vector<std::string>> commands;
    std::vector<RunRecord> records;
    // Read once and shared by all records; it may be empty, and is passed on as such.
    const std::optional<double> startGold = NewRecordGold::Read();
    for (const PlannedRun& run : runs) {
        std::error_code error;
        // Made one level at a time, so the parent folder must already exist. A single failure ends
        // the whole command before any game has started.
        std::filesystem::create_directory(run.dataDir, error);
        if (error) {
            err << "balance: cannot make the data folder " << Quoted(run.dataDir.string()) << ": " << error.message() << "\n";
            return RUN_FAILED;
        }
        commands.push_back(run.command);
        records.emplace_back(run.stage, request->stages, startGold, request->greedyUpgrades);
    }

    ProgressLine progress(err, environment.terminal, runs.size());
    std::size_t ended = 0;
    std::size_t failed = 0;
    const double limit = request->timeoutSeconds;
    ChildRunner::Settings settings;
    settings.jobs = request->jobs;
    // Passed as a limit per line, in keeping with the usage text, which counts the timeout for one
    // stage rather than for a whole campaign.
    settings.lineLimit = std::chrono::seconds(request->timeoutSeconds);
    ChildRunner::Handlers handlers;
    // The line is only a view, so it is handed to the record at once; what Take returns goes
    // straight back to the runner.
    handlers.onLine = [&records](std::size_t run, std::string_view line) { return records[run].Take(line); };
    handlers.onEnd = [&](std::size_t run, const ChildResult& result) {
        // A run cut off by a signal to this program is neither ended nor failed, so it stays out
        // of both counts and gets no failure message.
        if (result.end == ChildResult::End::Interrupted) return;
        // The record must take in the result before Failed is asked, because how the process ended
        // can itself make the run a failure.
        records[run].End(result, limit);
        std::error_code ignored;
        // Each data folder goes as soon as its game ends, so a long series does not pile them up.
        // An error here is ignored, as it does not affect the figures.
        std::filesystem::remove_all(runs[run].dataDir, ignored);
        // Failed runs count as ended too: with 10 ended and 2 failed, 8 were good.
        ++ended;
        if (records[run].Failed()) {
            ++failed;
            progress.Message("balance: " + RunName(runs[run]) + " failed: " + records[run].Failure());
        }
        progress.Update(ended, failed);
    };
    // Redraws with unchanged counts while the runner waits, so the line keeps moving even when no
    // game ends for some time.
    handlers.onWait = [&] { progress.Update(ended, failed); };
    progress.Update(0, 0);
    // A value means a signal stopped the series, and the value is its number. The function then
    // returns before any report is written, so partial figures are never shown as a result.
    if (std::optional<int> stop = ChildRunner::Run(commands, settings, handlers)) {
        progress.Finish(ended, failed);
        err << "balance: stopped by signal " << *stop << " (" << strsignal(*stop) << ") after " << ended << " of "
            << runs.size() << " runs; no report\n";
        return RUN_FAILED;
    }
    // Closes the progress line before the report begins, so the two do not run into each other on
    // a terminal.
    progress.Finish(ended, failed);

    // Only runs that did not fail are added, and a failed one loses even the stage lines it
    // printed before failing. The index goes in with each line so that the report can tell which
    // run it came from: of 20 runs with 2 failures, the figures rest on 18.
    BalanceReport report(request->stages);
    for (std::size_t i = 0; i < records.size(); ++i)
        if (!records[i].Failed())
            for (const StageLine& line : records[i].Lines()) report.Add(line, i);

    const std::string stages = std::to_string(request->stages.first) + ".." + std::to_string(request->stages.last);
    const std::string method = Method(*request, *gameOptions);
    out << "balance: stages " << stages << ", " << method << "\n\n";
    ReportText::Write(report, out);
    // Sent to the same output as the figures, so a saved report shows that it rests on fewer runs
    // than were asked for.
    if (failed > 0) out << "\n" << failed << " of " << runs.size() << " runs failed and are left out (see standard error)\n";

    bool written = true;
    // The write stands before "&& written" on purpose: with the operands swapped, an earlier
    // failure would skip the later writes. As it is, a failed CSV still lets the chart be written.
    if (csv) written = csv->Write([&](std::ostream& file) { ReportCsv::Write(report, file); }, err) && written;
    if (svg) {
        const std::string title = "Tarvix balance, stages " + stages;
        written = svg->Write([&](std::ostream& file) { ReportSvg::Write(report, title, method, file); }, err) && written;
    }
    written = OutputCheck::Flush(out, err, "balance") && written;
    // A single failed run gives exit code 1 even though the report was printed, so scripts should
    // not take 1 to mean that there is no output.
    return failed > 0 || !written ? RUN_FAILED : 0;
}

}  // namespace Tarvix::App
