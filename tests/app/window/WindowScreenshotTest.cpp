#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/render/PngFile.h"
#include "tests/app/window/GameProcess.h"
#include "tests/app/window/XvfbDisplay.h"
#include "tests/engine/platform/TempFolder.h"

namespace Tarvix::App::Test {
namespace {

using engine::render::PngFile;
using Tarvix::Test::GameProcess;
using Tarvix::Test::XvfbDisplay;

constexpr int WIDTH = 540, HEIGHT = 960;

struct Rgb {
    float r, g, b;
    float luminance() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
};

// The mean colour of the 3 x 3 pixels around a point of the picture (top-left origin).
Rgb Sample(const PngFile& png, float x, float y) {
    Rgb sum{0, 0, 0};
    int n = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (const std::uint8_t* p = png.At(static_cast<int>(x) + dx, static_cast<int>(y) + dy)) {
                sum = {sum.r + p[0] / 255.0f, sum.g + p[1] / 255.0f, sum.b + p[2] / 255.0f};
                ++n;
            }
    return n > 0 ? Rgb{sum.r / n, sum.g / n, sum.b / n} : Rgb{0, 0, 0};
}

float Distance(Rgb a, Rgb b) { return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b)); }

Rgb Median(std::vector<Rgb> samples) {
    auto mid = [&](auto channel) {
        std::vector<float> v;
        for (const Rgb& s : samples) v.push_back(channel(s));
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    return {mid([](const Rgb& s) { return s.r; }), mid([](const Rgb& s) { return s.g; }), mid([](const Rgb& s) { return s.b; })};
}

class WindowScreenshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { display_ = new XvfbDisplay(); }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }
    void SetUp() override {
        if (!display_->started()) GTEST_SKIP() << "no X server for the window: " << display_->reason();
    }

    // The game under the private display. Mesa's software driver keeps allocations until the process
    // ends, which LeakSanitizer would report as the game's own: leak checks stay with the headless tests.
    GameProcess Game(const std::vector<std::string>& args) const {
        return GameProcess::Run(args, {"DISPLAY=" + display_->display(), "ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy",
                                               // Mesa draws on two threads: the other tests share the machine.
                                               "LP_NUM_THREADS=2"});
    }
    static XvfbDisplay* display_;
    engine::platform::test::TempFolder folder_;
};

XvfbDisplay* WindowScreenshotTest::display_ = nullptr;

// Into a stage by the mouse (the terms accepted, Play pressed), then two pictures of the stage in play before its
// first card choice pauses it: the field is drawn with its ground, the darker road and the serpent, and between the two pictures the
// serpent moves on while the road and the scenery stay where they are.
TEST_F(WindowScreenshotTest, ShowsTheStageInPlayAndTheSerpentMovesOn) {
    const std::filesystem::path dir = folder_.path();
    std::ofstream(dir / "play.txt") << "expect Terms Panel\nclick Accept All Button\nclick Start Button\nwait 1\n"
                                       "click Play Button\nwait 1.5\nshot " << (dir / "a.png").string()
                                    << "\nwait 0.8\nshot " << (dir / "b.png").string() << "\n";
    GameProcess run = Game({"--script", (dir / "play.txt").string(), "--window-size", "540x960", "--data-dir", (dir / "data").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    PngFile shot, later;
    std::string error;
    ASSERT_TRUE(PngFile::Read(dir / "a.png", shot, error)) << error;
    ASSERT_TRUE(PngFile::Read(dir / "b.png", later, error)) << error;
    ASSERT_EQ(shot.width, WIDTH);
    ASSERT_EQ(shot.height, HEIGHT);

    // Not blank: many colours, and light and dark parts.
    std::set<int> colours;
    std::vector<Rgb> samples;
    double sum = 0, sumSquares = 0;
    for (int y = 0; y < HEIGHT; y += 4)
        for (int x = 0; x < WIDTH; x += 4) {
            const std::uint8_t* p = shot.At(x, y);
            colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
            Rgb c{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
            samples.push_back(c);
            sum += c.luminance();
            sumSquares += c.luminance() * c.luminance();
        }
    const double n = static_cast<double>(samples.size());
    EXPECT_GT(colours.size(), 100u);
    EXPECT_GT(std::sqrt(sumSquares / n - (sum / n) * (sum / n)), 0.05);
    // The ground is the commonest colour; the road is a good share of clearly darker pixels.
    const Rgb ground = Median(samples);
    int darker = 0;
    for (const Rgb& c : samples)
        if (c.luminance() < ground.luminance() - 0.1f) ++darker;
    EXPECT_GT(darker, static_cast<int>(n) / 20) << "the road";

    int changed = 0;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
            if (Distance(Sample(shot, static_cast<float>(x), static_cast<float>(y)), Sample(later, static_cast<float>(x), static_cast<float>(y))) >
                0.1f)
                ++changed;
    EXPECT_GT(changed, 200) << "the serpent moves on";
    EXPECT_LT(changed, WIDTH * HEIGHT / 3) << "the road and the scenery stay where they are";
}

TEST_F(WindowScreenshotTest, AScreenshotThatCannotBeWrittenFailsWithTheReason) {
    GameProcess run = Game({"--screenshot", (folder_.path() / "missing" / "shot.png").string(), "--frames", "1",
                            "--data-dir", (folder_.path() / "data").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("tarvix: the screenshot cannot be written: cannot write "), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace Tarvix::App::Test
