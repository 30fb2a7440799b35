// A stand-in for the headless game that the balance runner tests start. It takes the game's options and,
// chosen by the stage it is asked to start at, prints scripted stage lines or misbehaves:
//   1 to 89   one line per stage asked for: odd stages won, even ones lost, every figure a function of the stage
//   88        the same, then a fifth of a second before it ends
//   90        a good line, then exit code 3
//   91        a crash (segmentation fault)
//   92        hangs without a word
//   93        starts a helper that never ends and holds the output open, prints a good line, exits 0;
//             the helper's process id is in the line as "helper"
//   94        a line that is not JSON        95  such lines without end
//   96        nothing at all, exit 0         97  plays stage 1 instead
//   98        a line cut off without its line break
//   99        one line without end           100 a line whose gold is not a number
// With --upgrades greedy it plays a campaign from stage 1: every stage lost once, then won, for --stages
// attempts. The data folder must exist and be empty (the runner gives every run a fresh one); the game
// leaves its process id in a file there ("record.json").
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Options {
    int startStage = 1;
    int stages = 1;
    long long seed = 1;
    bool greedy = false;
    std::string dataDir;
};

void PrintLine(int stage, long long seed, bool win, const std::string& extra = "") {
    std::printf(
        "{\"stage\":%d,\"seed\":%lld,\"result\":\"%s\",\"destroyed\":%d,\"segments\":%d,\"gold\":%d,\"energy\":20,"
        "\"level\":%d,\"sim_seconds\":%d.5,\"frames\":%d,\"damage\":{\"Sling Stones\":%d,\"Fire Ring\":50},\"kills\":%d%s}\n",
        stage, seed, win ? "win" : "lose", stage + 5, stage + 10, (stage + 5) * stage, stage, 10 * stage, 600 * stage,
        100 * stage, stage + 5, extra.c_str());
    std::fflush(stdout);
}

[[noreturn]] void Hang() {
    for (;;) pause();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const std::string value = i + 1 < args.size() ? args[i + 1] : "";
        if (arg == "--help") {
            std::puts("fake game\nOptions:\n  --headless\n  --seed N\n  --data-dir DIR\n  --start-stage S\n  --stages N\n"
                      "  --upgrades none|greedy\n  --cards first|random|best\n  --ads watch|skip|none");
            return 0;
        }
        if (arg == "--start-stage") options.startStage = std::atoi(value.c_str());
        if (arg == "--stages") options.stages = std::atoi(value.c_str());
        if (arg == "--seed") options.seed = std::atoll(value.c_str());
        if (arg == "--upgrades") options.greedy = value == "greedy";
        if (arg == "--data-dir") options.dataDir = value;
    }
    std::error_code error;
    if (options.dataDir.empty() || !std::filesystem::is_directory(options.dataDir, error) ||
        !std::filesystem::is_empty(options.dataDir, error)) {
        std::fprintf(stderr, "fake game: the data folder \"%s\" is not a fresh one\n", options.dataDir.c_str());
        return 4;
    }
    std::ofstream(std::filesystem::path(options.dataDir) / "record.json") << "{\"pid\":" << getpid() << "}\n";

    if (options.greedy) {
        int stage = 1;
        bool lostOnce = false;
        for (int attempt = 0; attempt < options.stages; ++attempt) {
            PrintLine(stage, options.seed, lostOnce);
            if (lostOnce) ++stage;
            lostOnce = !lostOnce;
        }
        return 0;
    }

    const int stage = options.startStage;
    std::fprintf(stderr, "fake game: stage %d\n", stage);
    switch (stage) {
        case 88:
            PrintLine(stage, options.seed, false);
            usleep(200000);
            return 0;
        case 90: PrintLine(stage, options.seed, true); return 3;
        case 91: signal(SIGSEGV, SIG_DFL); raise(SIGSEGV); return 0;
        case 92: Hang();
        case 93: {
            pid_t helper = fork();
            if (helper == 0) Hang();
            PrintLine(stage, options.seed, true, ",\"helper\":" + std::to_string(helper));
            return 0;
        }
        case 94: std::puts("this is not a stage line"); return 0;
        case 95: for (;;) std::puts("junk");
        case 96: return 0;
        case 97: PrintLine(1, options.seed, true); return 0;
        case 98: std::printf("{\"stage\":98,\"seed\":%lld,\"res", options.seed); return 0;
        case 99: for (;;) std::fputs("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", stdout);
        case 100:
            std::printf("{\"stage\":100,\"result\":\"win\",\"destroyed\":3,\"sim_seconds\":1,\"gold\":\"lots\"}\n");
            return 0;
        default:
            for (int i = 0; i < options.stages; ++i) PrintLine(stage, options.seed, stage % 2 == 1);
            return 0;
    }
}
