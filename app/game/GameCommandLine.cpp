/*
 * Turns the program's arguments into GameOptions and starts the game with them. Parsing has two
 * stages: the CLI library sorts out which options were given, then the values kept as text are
 * checked here by range, word list or decoder and copied into the options. The first value refused
 * ends the parse with one line on the error stream and the bad usage code. Run starts GameApp only
 * when Parse returned options; otherwise it passes on the exit code that came with the refusal or
 * the help text.
 */
#include "app/game/GameCommandLine.h"

#include <CLI/CLI.hpp>

#include "app/cli/OutputCheck.h"
#include "app/cli/WholeNumber.h"
#include "app/game/GameApp.h"
#include "tarvix/Path/Model/RoadCode.h"

namespace Tarvix::App {

namespace {

constexpr const char* PROGRAM = "tarvix";
// Seeds the road generator can take; 0 is kept for "no seed given".
constexpr WholeNumber SEEDS(1, 2147483646);
constexpr WholeNumber FRAMES(1, 2000000000);
// Shared by --stages and --start-stage, so a change here moves the limit of both.
constexpr WholeNumber STAGES(1, 1000000);
// About 68 years of play; far past anything a run is meant to take.
constexpr WholeNumber SIM_SECONDS(1, 2147483647 / 60);
constexpr WholeNumber SPEEDS(1, 3);
constexpr WholeNumber WINDOW_SIDES(100, 8000);

}  // namespace

GameCommandLine::Parsed GameCommandLine::Parse(const std::vector<std::string>& args, std::ostream& out,
                                               std::ostream& err) {
    // Starts with the defaults of GameOptions, which stay in force for every option not given.
    GameOptions options;
    std::optional<std::string> startStage;
    // Being optional, these keep "not given" apart from "given but empty"; the second is still
    // checked and can be refused.
    std::optional<std::string> seed, frames, stages, maxSimSeconds, speed, cards, ads, upgrades, cloud, checkHost;
    CLI::App cli{"Tarvix: a serpent crawls a seed-generated road towards you; your skills fire by themselves.",
                 PROGRAM};
    cli.add_flag("--headless", options.headless, "run without a window, played by the autoplayer");
    cli.add_option("--stages", stages, "stages the autoplayer plays before the program ends (default 1)")->type_name("N");
    cli.add_option("--data-dir", options.dataDir,
                   "folder of the stored settings and the embedded cloud store (created when missing)")
        ->type_name("DIR");
    // Numbers are read as text here and by WholeNumber below, the one reading every program shares.
    cli.add_option("--seed", seed, "road seed of a new player's record (1 .. 2147483646)")->type_name("S");
    cli.add_option("--start-stage", startStage, "stage a new player's record starts at (default: the default record's)")
        ->type_name("S");
    cli.add_option("--max-sim-seconds", maxSimSeconds,
                   "most simulated seconds the headless run may take (default: an hour per stage)")
        ->type_name("T");
    cli.add_option("--frames", frames, "most frames to run headless, or frames before the screenshot")->type_name("N");
    cli.add_option("--speed", speed, "game speed the autoplayer sets in the settings window (1, 2 or 3)")->type_name("1|2|3");
    cli.add_option("--cards", cards, "how the autoplayer picks cards (default best)")->type_name("first|random|best");
    cli.add_option("--ads", ads, "what the autoplayer does with rewarded videos (default watch)")->type_name("watch|skip|none");
    cli.add_option("--upgrades", upgrades, "whether the autoplayer buys upgrades between stages (default none)")
        ->type_name("none|greedy");
    cli.add_option("--cloud", cloud, "cloud store of the player record (default embedded)")->type_name("embedded|redis://HOST:PORT");
    cli.add_option("--check-host", checkHost, "host whose name lookup proves a connection (empty: no check)")->type_name("NAME");
    cli.add_option("--road", options.road, "play the road of this code as a practice stage (nothing spent, paid or kept)")
        ->type_name("CODE");
    cli.add_option("--screenshot", options.screenshot, "render the frames, write this PNG and quit (needs the window)")
        ->type_name("FILE");
    std::optional<std::string> windowSize;
    cli.add_option("--script", options.script,
                   "run the window by this script of clicks, waits and screenshots, then quit (needs the window)")
        ->type_name("FILE");
    cli.add_option("--window-size", windowSize, "size of the window for this run, in points (e.g. 540x960)")->type_name("WxH");

    // The library takes the first entry for the program's name, so args must hold only what
    // follows it. The pointers refer to the strings in args, which outlive the parse.
    std::vector<const char*> argv{PROGRAM};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    try {
        // Both a request for help and a usage error leave this call as exceptions. Success derives
        // from ParseError, so its handler has to come first, or --help would be treated as an
        // error.
        cli.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::Success&) {
        out << cli.help();
        // Help counts as a success only if the text really got out; a failed flush turns the exit
        // code into WRITE_FAILED.
        return {std::nullopt, OutputCheck::Flush(out, err, PROGRAM) ? 0 : OutputCheck::WRITE_FAILED};
    } catch (const CLI::ParseError& error) {
        err << PROGRAM << ": " << error.what() << "\n" << "Run with --help for the options.\n";
        return {std::nullopt, BAD_USAGE};
    }
    // Returns a finished Parsed, so that a failed check can report and leave the method in a
    // single statement.
    auto refuse = [&err](const std::string& reason) {
        err << PROGRAM << ": " << reason << "\n";
        return Parsed{std::nullopt, BAD_USAGE};
    };
    // An empty result means either no text or a text the range refuses. Callers look at the text
    // first to tell the two apart.
    auto number = [](const std::optional<std::string>& text, WholeNumber range) -> std::optional<std::int32_t> {
        return text ? range.Parse(*text) : std::nullopt;
    };
    struct Whole {
        const char* option;
        // A reference to the local above, not a copy; the rows live only as long as the loop that
        // reads them.
        const std::optional<std::string>& text;
        WholeNumber range;
    };
    // All numbers are checked before any is stored, and the order of the rows decides which of
    // several bad ones is named. With --seed 0 --speed 4, only the seed is reported.
    for (const Whole& w : {Whole{"--seed", seed, SEEDS}, Whole{"--frames", frames, FRAMES}, Whole{"--stages", stages, STAGES},
                           Whole{"--start-stage", startStage, STAGES},
                           Whole{"--max-sim-seconds", maxSimSeconds, SIM_SECONDS}, Whole{"--speed", speed, SPEEDS}})
        if (w.text && !number(w.text, w.range)) return refuse(w.range.Refusal(w.option, *w.text));
    // These dereferences hold because the loop above has parsed the same text with the same range.
    // A new number needs its row there too, with the range used here.
    if (seed) options.seed = *number(seed, SEEDS);
    if (frames) options.frames = *number(frames, FRAMES);
    if (stages) options.stages = *number(stages, STAGES);
    if (startStage) options.startStage = *number(startStage, STAGES);
    if (maxSimSeconds) options.maxSimSeconds = *number(maxSimSeconds, SIM_SECONDS);
    if (speed) options.autoplay.speed = *number(speed, SPEEDS);
    // The word options follow one pattern: an unknown word gives an empty result and is refused
    // with the accepted words spelled out.
    if (cards) {
        auto policy = AutoplayOptions::ParseCards(*cards);
        if (!policy) return refuse("--cards: \"" + *cards + "\" is not first, random or best");
        options.autoplay.cards = *policy;
    }
    if (ads) {
        auto mode = AutoplayOptions::ParseAds(*ads);
        if (!mode) return refuse("--ads: \"" + *ads + "\" is not watch, skip or none");
        options.autoplay.ads = *mode;
    }
    if (upgrades) {
        auto policy = AutoplayOptions::ParseUpgrades(*upgrades);
        if (!policy) return refuse("--upgrades: \"" + *upgrades + "\" is not none or greedy");
        options.autoplay.upgrades = *policy;
    }
    if (options.road) {
        // Decoded only to refuse a bad code now; the result is dropped and the options carry the
        // code as text.
        Path::Model::RoadCode::Decoded road = Path::Model::RoadCode::Decode(*options.road);
        if (!road.Ok()) return refuse("--road: \"" + *options.road + "\": " + road.message);
    }
    if (windowSize) {
        // Splits at the first x: 540x960 gives 540 and 960. Without an x neither side is read, so
        // a plain 540 is refused by the same test as a side out of range.
        const auto x = windowSize->find('x');
        std::optional<std::int32_t> w, h;
        if (x != std::string::npos) {
            w = WINDOW_SIDES.Parse(windowSize->substr(0, x));
            h = WINDOW_SIDES.Parse(windowSize->substr(x + 1));
        }
        if (!w || !h) return refuse("--window-size: \"" + *windowSize + "\" is not WIDTHxHEIGHT with sides from 100 to 8000");
        options.windowWidth = *w;
        options.windowHeight = *h;
    }
    // This clash shows from the arguments alone, so it is refused before any game object exists.
    if (options.script && options.headless) return refuse("--script needs the game window (--headless runs without one)");
    // Receives the reason from whichever of the two calls below fails; each is made only when its
    // option was given.
    std::string why;
    if (cloud && !options.services.ApplyCloudOption(*cloud, why)) return refuse(why);
    if (checkHost && !options.services.ApplyCheckHostOption(*checkHost, why)) return refuse(why);
    // The autoplayer's own random choices follow the seed asked for, so a run can be repeated.
    if (options.seed != 0) options.autoplay.seed = static_cast<std::uint32_t>(options.seed);
    return {options, 0};
}

int GameCommandLine::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Parsed parsed = Parse(args, out, err);
    // No options does not have to mean failure: after --help the code is normally 0.
    if (!parsed.options) return parsed.exitCode;
    return GameApp(*parsed.options).Run(out, err);
}

}  // namespace Tarvix::App
