#include "app/game/GameCommandLine.h"

#include <CLI/CLI.hpp>

#include "app/cli/OutputCheck.h"
#include "app/cli/WholeNumber.h"
#include "app/game/GameApp.h"

namespace Tarvix::App {

namespace {

constexpr const char* PROGRAM = "tarvix";
// Seeds the road generator can take; 0 is kept for "no seed given".
constexpr WholeNumber SEEDS(1, 2147483646);
constexpr WholeNumber FRAMES(1, 100000000);
constexpr WholeNumber STAGES(1);

}  // namespace

GameCommandLine::Parsed GameCommandLine::Parse(const std::vector<std::string>& args, std::ostream& out,
                                               std::ostream& err) {
    GameOptions options;
    std::optional<std::string> seed;
    std::optional<std::string> frames;
    std::optional<std::string> startStage;
    CLI::App cli{"Tarvix: a serpent crawls a seed-generated road towards you; your skills fire by themselves.",
                 PROGRAM};
    cli.add_flag("--headless", options.headless, "run without a window, driven by the autoplayer");
    cli.add_option("--data-dir", options.dataDir,
                   "folder of the stored settings and the embedded cloud store (created when missing)")
        ->type_name("DIR");
    cli.add_option("--screenshot", options.screenshot, "render the frames, write this PNG and quit (needs the window)")
        ->type_name("FILE");
    // Numbers are read as text here and by WholeNumber below, the one reading every program shares.
    cli.add_option("--frames", frames, "most frames to run headless (a stage ends sooner), or frames before the screenshot")
        ->type_name("N");
    cli.add_option("--seed", seed, "road seed to start from (1 .. 2147483646)")->type_name("N");
    cli.add_option("--start-stage", startStage, "stage a new record starts at in the headless run (default 1), for balance runs of later stages")
        ->type_name("S");

    std::vector<const char*> argv{PROGRAM};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    try {
        cli.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::Success&) {
        out << cli.help();
        return {std::nullopt, OutputCheck::Flush(out, err, PROGRAM) ? 0 : OutputCheck::WRITE_FAILED};
    } catch (const CLI::ParseError& error) {
        err << PROGRAM << ": " << error.what() << "\n" << "Run with --help for the options.\n";
        return {std::nullopt, BAD_USAGE};
    }
    auto read = [&err](const char* option, const std::optional<std::string>& text, WholeNumber range, int& value) {
        if (!text) return true;
        std::optional<std::int32_t> number = range.Parse(*text);
        if (!number) {
            err << PROGRAM << ": " << range.Refusal(option, *text) << "\n";
            return false;
        }
        value = *number;
        return true;
    };
    if (!read("--seed", seed, SEEDS, options.seed) || !read("--frames", frames, FRAMES, options.frames) ||
        !read("--start-stage", startStage, STAGES, options.startStage))
        return {std::nullopt, BAD_USAGE};
    return {options, 0};
}

int GameCommandLine::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Parsed parsed = Parse(args, out, err);
    if (!parsed.options) return parsed.exitCode;
    return GameApp(*parsed.options).Run(out, err);
}

}  // namespace Tarvix::App
