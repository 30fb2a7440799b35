#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/PngFile.h"
#include "tests/app/window/GameProcess.h"

namespace Tarvix::Test {

// One run of the game window driven by a --script, with what its shots wrote: the JSON line and the picture of
// each, by the shot's name.
struct ScreenWalk {
    GameProcess run;
    std::map<std::string, nlohmann::json> lines;
    std::map<std::string, engine::render::PngFile> shots;

    // Runs `script` in `dir` (each "shot NAME" becomes dir/NAME.png) on the X display, with the data folder
    // dir/data unless the arguments name one.
    static ScreenWalk Run(const std::filesystem::path& dir, const std::string& script, const std::string& display,
                          const std::vector<std::string>& arguments) {
        std::filesystem::create_directories(dir);
        std::istringstream in(script);
        std::ostringstream out;
        // Only the frames pictures are taken of are drawn: the game runs the same, without minutes of software
        // drawing between the pictures.
        out << "draw shots\n";
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("shot ", 0) == 0) line = "shot " + (dir / (line.substr(5) + ".png")).string();
            if (line.rfind("windowshot ", 0) == 0) line = "windowshot " + (dir / (line.substr(11) + ".png")).string();
            out << line << "\n";
        }
        const std::filesystem::path file = dir / "script.txt";
        std::ofstream(file) << out.str();
        std::vector<std::string> args = {"--script", file.string()};
        args.insert(args.end(), arguments.begin(), arguments.end());
        ScreenWalk walk;
        // Mesa's software driver keeps allocations until the process ends, which LeakSanitizer would report as
        // the game's own: leak checks stay with the headless tests. Mesa draws on two threads: the other tests
        // share the machine.
        walk.run = GameProcess::Run(args, {"DISPLAY=" + display, "ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy", "LP_NUM_THREADS=2"});
        std::istringstream lines(walk.run.out);
        for (std::string line; std::getline(lines, line);) {
            if (line.empty() || line[0] != '{') continue;
            nlohmann::json j = nlohmann::json::parse(line);
            if (!j.contains("shot") && !j.contains("windowshot")) continue;
            const std::string file = j.contains("shot") ? j["shot"].get<std::string>() : j["windowshot"].get<std::string>();
            const std::string name = std::filesystem::path(file).stem().string();
            engine::render::PngFile png;
            std::string error;
            if (engine::render::PngFile::Read(file, png, error)) walk.shots[name] = std::move(png);
            walk.lines[name] = std::move(j);
        }
        return walk;
    }

    bool Shows(const std::string& shot, const std::string& text) const {
        for (const nlohmann::json& t : lines.at(shot)["texts"])
            if (t.get<std::string>() == text) return true;
        return false;
    }
};

// Many colours and a spread of light and dark: a drawn screen, not a cleared one.
inline void ExpectDrawn(const std::string& name, const engine::render::PngFile& png) {
    std::set<int> colours;
    double sum = 0, squares = 0, n = 0;
    for (int y = 0; y < png.height; y += 4)
        for (int x = 0; x < png.width; x += 4) {
            const std::uint8_t* p = png.At(x, y);
            colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
            const double l = (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / 255.0;
            sum += l;
            squares += l * l;
            ++n;
        }
    EXPECT_GT(colours.size(), 40u) << name;
    EXPECT_GT(std::sqrt(squares / n - (sum / n) * (sum / n)), 0.04) << name;
}

// The mean difference of two pictures over a band of rows (fractions of the height), from 0 to 1.
inline double Difference(const engine::render::PngFile& a, const engine::render::PngFile& b, double from = 0.0, double to = 1.0) {
    if (a.width != b.width || a.height != b.height) return 1.0;
    double sum = 0, n = 0;
    for (int y = static_cast<int>(a.height * from); y < static_cast<int>(a.height * to); y += 2)
        for (int x = 0; x < a.width; x += 2) {
            const std::uint8_t* p = a.At(x, y);
            const std::uint8_t* q = b.At(x, y);
            for (int c = 0; c < 3; ++c) sum += std::abs(static_cast<int>(p[c]) - static_cast<int>(q[c])) / 255.0;
            n += 3;
        }
    return n > 0 ? sum / n : 0.0;
}

}  // namespace Tarvix::Test
