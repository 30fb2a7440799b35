/*
 * Spawns one serpent in a headless scene and describes its destroyable segments as a single JSON
 * line. ParseRequest checks the options and insists on a stage and a seed; SerpentLine then builds
 * the scene from the seed, applies the segment override, spawns, and reads the result back from
 * the scene. The override has to be in the configuration before the spawn. The line is complete
 * before it is written, so broken content leaves nothing on out, only a reason on err.
 */
#include "app/tools/SerpentCommand.h"

#include "app/cli/OutputCheck.h"
#include "app/cli/WholeNumber.h"
#include "app/content/ContentError.h"

#include <cstdio>
#include <cstdint>
#include <optional>

#include "app/scenes/SerpentWorld.h"
#include "tarvix/Serpent/Controller/Segment.h"

namespace Tarvix::App {

namespace {

constexpr int BAD_USAGE = 2;
// The usage text repeats this limit as a plain number, so the two change together.
constexpr int MAX_SEGMENTS = 10000;

constexpr const char* USAGE =
    "usage: tarvix-tools serpent --stage S --seed N [--segments K]\n"
    "  prints the serpent a stage start spawns, as one JSON line:\n"
    "  {\"stage\":S,\"seed\":N,\"total\":T,\"segments\":[{\"kind\":...,\"drawn\":H,\"health\":M,\"defence\":...},...]}\n"
    "  --stage S      the stage (a whole number of at least 1)\n"
    "  --seed N       the seed of the road and the serpent (32-bit signed integer)\n"
    "  --segments K   destroyable segments instead of the configured number (0 to 10000)\n";

// An empty field means that the option was not given. This is how a repeated option is noticed,
// and how --segments 0 differs from leaving the configured number alone.
struct SerpentRequest {
    std::optional<std::int32_t> stage;
    std::optional<std::int32_t> seed;
    std::optional<std::int32_t> segments;
};

std::optional<SerpentRequest> ParseRequest(const std::vector<std::string>& args, std::ostream& err) {
    SerpentRequest request;
    auto fail = [&err](const std::string& reason) {
        err << "serpent: " << reason << "\n" << USAGE;
        return std::nullopt;
    };
    // Arguments are taken in pairs of option and value: in "--stage 3 --seed 7" the options sit at
    // 0 and 2, and a value is never looked up as an option.
    for (std::size_t i = 0; i < args.size(); i += 2) {
        const std::string& option = args[i];
        // Stages are counted from 1; any 32-bit seed has a road (valid or not).
        std::optional<std::int32_t>* slot = option == "--stage"      ? &request.stage
                                            : option == "--seed"     ? &request.seed
                                            : option == "--segments" ? &request.segments
                                                                     : nullptr;
        // An unknown option gets the full range here, which is never used because the next test
        // refuses it.
        const WholeNumber range = option == "--stage"      ? WholeNumber(1)
                                  : option == "--segments" ? WholeNumber(0, MAX_SEGMENTS)
                                                           : WholeNumber();
        // Has to precede the other tests, which dereference slot.
        if (slot == nullptr) return fail("unknown option \"" + option + "\"");
        // "--seed 1 --seed 2" is refused; the later value does not win.
        if (slot->has_value()) return fail(option + " given twice");
        // Reached with an odd number of arguments, when the last option stands alone.
        if (i + 1 >= args.size()) return fail(option + " needs a value");
        std::optional<std::int32_t> value = range.Parse(args[i + 1]);
        if (!value) return fail(range.Refusal(option, args[i + 1]));
        *slot = value;
    }
    if (!request.stage) return fail("no stage given (--stage S)");
    if (!request.seed) return fail("no seed given (--seed N)");
    return request;
}

std::string JsonString(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // An escape is six characters, seven with the closing zero.
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
            quoted += buffer;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// The line for one stage and seed: the game scene with the road of the seed, as the menu shows it
// before Play, then the serpent spawned as Play spawns it.
std::string SerpentLine(int stage, int seed, std::optional<int> segments, std::ostream& err) {
    // The same seed makes the road and the serpent. A seed without a valid road only draws a
    // warning on err; the serpent is still spawned and printed.
    SerpentWorld scene(seed);
    if (!scene.game.pathGenerator->IsPathValid(seed))
        err << "serpent: seed " << seed << " gives no valid road; a stage never starts on it\n";
    if (segments) scene.config->NumberOfSegments = *segments;
    scene.Spawn(stage);

    // The total is what the health strategy gives for the stage; it is not added up from the
    // segments listed after it.
    std::string line = "{\"stage\":" + std::to_string(stage) + ",\"seed\":" + std::to_string(seed) +
                       ",\"total\":" + std::to_string(scene.config->HealthStrategy->GetHealthByStage(stage)) +
                       ",\"segments\":[";
    bool first = true;
    for (const SerpentWorld::SegmentPtr& segment : scene.Destroyable()) {
        if (!first) line += ',';
        first = false;
        const Serpent::Model::SegmentConfig& kind = *segment->SegmentConfig();
        // A segment without a health controller is listed with health 0.
        int health = segment->HealthController() ? segment->HealthController()->MaxHealth() : 0;
        line += "{\"kind\":" + JsonString(kind.Name()) + ",\"drawn\":" + std::to_string(segment->DrawnHealth()) +
                ",\"health\":" + std::to_string(health) + ",\"defence\":\"" + SerpentContent::DefenceName(kind) + "\"}";
    }
    line += "]}";
    return line;
}

}  // namespace

int RunSerpentCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << USAGE;
        return OutputCheck::Flush(out, err, "serpent") ? 0 : OutputCheck::WRITE_FAILED;
    }
    std::optional<SerpentRequest> request = ParseRequest(args, err);
    if (!request) return BAD_USAGE;
    // ParseRequest returns no request without both values, so these dereferences hold.
    const int stage = *request->stage;
    const int seed = *request->seed;

    // SerpentLine returns before anything is written to out. Only ContentError is handled here;
    // other exceptions pass on to the caller.
    try {
        out << SerpentLine(stage, seed, request->segments, err) << '\n';
    } catch (const ContentError& e) {
        // A broken asset is reported, never a crash.
        err << "serpent: " << e.what() << '\n';
        return 1;
    }
    return OutputCheck::Flush(out, err, "serpent") ? 0 : OutputCheck::WRITE_FAILED;
}

}  // namespace Tarvix::App
