#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/game/WindowSession.h"
#include "app/scenes/CombatWorld.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/PngFile.h"
#include "tarvix/Serpent/Controller/BodyPart.h"
#include "tests/app/window/GameProcess.h"
#include "tests/app/window/XvfbDisplay.h"
#include "tests/engine/platform/TempFolder.h"

namespace Tarvix::App::Test {
namespace {

using engine::math::Vector3;
using engine::render::PngFile;
using Tarvix::Test::GameProcess;
using Tarvix::Test::XvfbDisplay;

constexpr int SEED = 1;
constexpr int WIDTH = 540, HEIGHT = 960;
// Six seconds of play: the head is well into the road and the player character's skill has landed hits.
constexpr int FRAMES = 360;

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

// The same stage as the window's, headless: the road of the seed, the serpent of the window's stage and
// the player character fighting it, stepped the same number of fixed frames (the game's draws are the
// same with or without a window), with the camera projecting onto the window's field.
struct Stage {
    CombatWorld world{SEED};
    Stage() {
        world.world.screen().SetResolution(WIDTH, HEIGHT);
        world.StartStage(WindowSession::PRACTICE_STAGE);
        world.loop.RunFrames(FRAMES);
    }
    // A world point as a pixel of the picture (top-left origin).
    engine::math::Vector2 Pixel(Vector3 p) const {
        Vector3 s = world.game.camera->WorldToScreenPoint(p);
        return {s.x, static_cast<float>(HEIGHT) - s.y};
    }
    float DistanceToRoad(Vector3 p) const {
        Vector3 c = world.game.pathComponent->path().GetClosestPointOnPath(p);
        return std::hypot(p.x - c.x, p.z - c.z);
    }
};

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
        return GameProcess::Run(args, {"DISPLAY=" + display_->display(), "ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy"});
    }
    PngFile Shot(const std::filesystem::path& file, int frames, nlohmann::json* line = nullptr) const {
        GameProcess run = Game({"--screenshot", file.string(), "--frames", std::to_string(frames), "--seed", std::to_string(SEED),
                                "--data-dir", (folder_.path() / "data").string()});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        if (line != nullptr && !run.out.empty()) *line = nlohmann::json::parse(run.out);
        PngFile png;
        std::string error;
        EXPECT_TRUE(PngFile::Read(file, png, error)) << error << "\n" << run.err;
        return png;
    }

    static XvfbDisplay* display_;
    engine::platform::test::TempFolder folder_;
};

XvfbDisplay* WindowScreenshotTest::display_ = nullptr;

TEST_F(WindowScreenshotTest, ShowsTheRoadTheScenerySerpentAndBarsOfTheStageInPlayAndTheSerpentMovesOn) {
    nlohmann::json line;
    PngFile shot = Shot(folder_.path() / "stage.png", FRAMES, &line);
    ASSERT_EQ(shot.width, WIDTH);
    ASSERT_EQ(shot.height, HEIGHT);
    EXPECT_EQ(line["frames"], FRAMES);
    EXPECT_EQ(line["width"], WIDTH);
    EXPECT_EQ(line["height"], HEIGHT);
    EXPECT_GT(line["drawCalls"].get<int>(), 3);

    // Not blank: many colours, and light and dark parts.
    std::set<int> colours;
    double sum = 0, sumSquares = 0;
    for (int y = 0; y < HEIGHT; y += 4)
        for (int x = 0; x < WIDTH; x += 4) {
            const std::uint8_t* p = shot.At(x, y);
            colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
            float l = Rgb{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f}.luminance();
            sum += l;
            sumSquares += l * l;
        }
    const double n = (HEIGHT / 4) * (WIDTH / 4);
    EXPECT_GT(colours.size(), 100u);
    EXPECT_GT(std::sqrt(sumSquares / n - (sum / n) * (sum / n)), 0.05);

    Stage stage;
    const auto& road = stage.world.game.pathComponent->path();
    const float length = road.length();

    // The ground: what lies well away from the road over most of the field.
    std::vector<Rgb> groundSamples;
    for (float x = -4.2f; x <= 4.2f; x += 0.6f)
        for (float z = -7.8f; z <= 7.8f; z += 0.6f)
            if (stage.DistanceToRoad({x, 0, z}) > 1.5f) {
                auto px = stage.Pixel({x, 0, z});
                groundSamples.push_back(Sample(shot, px.x, px.y));
            }
    ASSERT_GT(groundSamples.size(), 20u);
    const Rgb ground = Median(groundSamples);

    // The road the serpent has not reached yet: its centre line is the darker ribbon all the way.
    int onRoad = 0, roadSamples = 0;
    std::vector<Rgb> roadColours;
    for (float d = length * 0.55f; d < length - 0.6f; d += 0.25f) {
        auto px = stage.Pixel(road.GetPointAtDistance(d));
        Rgb c = Sample(shot, px.x, px.y);
        roadColours.push_back(c);
        ++roadSamples;
        if (c.luminance() < ground.luminance() - 0.1f) ++onRoad;
    }
    EXPECT_GE(onRoad * 10, roadSamples * 9) << onRoad << " of " << roadSamples << " centre-line samples are road";
    const Rgb roadColour = Median(roadColours);
    EXPECT_GT(Distance(roadColour, ground), 0.12f);

    // Beside that stretch of road: ground (a prop may stand on a few of these places).
    int beside = 0, besideSamples = 0;
    for (float d = length * 0.55f; d < length - 0.6f; d += 0.5f) {
        Vector3 p = road.GetPointAtDistance(d);
        Vector3 t = road.GetDirectionAtDistance(d);
        Vector3 side = Vector3::Normalize({t.z, 0.0f, -t.x});
        for (float k : {-1.2f, 1.2f}) {
            Vector3 q = p + side * k;
            if (stage.DistanceToRoad(q) < 1.0f || std::fabs(q.x) > 4.4f || std::fabs(q.z) > 8.0f) continue;
            auto px = stage.Pixel(q);
            ++besideSamples;
            if (Distance(Sample(shot, px.x, px.y), ground) < 0.08f) ++beside;
        }
    }
    ASSERT_GT(besideSamples, 10);
    EXPECT_GE(beside * 10, besideSamples * 7) << beside << " of " << besideSamples << " samples beside the road are ground";

    // The serpent: every body part on the road shows as neither road nor ground.
    int shown = 0, parts = 0;
    for (const auto& segment : stage.world.serpent().model()->SerpentSegments)
        for (engine::core::GameObject* part : segment->BodyParts()) {
            if (!part->activeInHierarchy()) continue;
            auto px = stage.Pixel(part->transform().position());
            Rgb c = Sample(shot, px.x, px.y);
            ++parts;
            if (Distance(c, roadColour) > 0.1f && Distance(c, ground) > 0.1f) ++shown;
        }
    ASSERT_GE(parts, 4) << "the serpent should have crawled onto the road";
    EXPECT_GE(shown * 10, parts * 8) << shown << " of " << parts << " body parts show";

    // The bars: every segment with its health number shows it (light figures in a dark outline) over its
    // middle body part. Nothing else on the field is as dark as the outline but the head's pupils.
    int withNumber = 0, numbersShown = 0;
    for (const auto& segment : stage.world.serpent().model()->SerpentSegments) {
        if (!segment->SegmentView().HasHealthText() || segment->GetMiddleBodyPart() == nullptr) continue;
        ++withNumber;
        auto px = stage.Pixel(segment->GetMiddleBodyPart()->transform().position());
        int dark = 0;
        for (int y = -14; y <= 14; ++y)
            for (int x = -24; x <= 24; ++x)
                if (const std::uint8_t* p = shot.At(static_cast<int>(px.x) + x, static_cast<int>(px.y) + y))
                    if (Rgb{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f}.luminance() < 0.15f) ++dark;
        if (dark >= 6) ++numbersShown;
    }
    ASSERT_GE(withNumber, 1) << "a segment should be far enough onto the road to have its health number";
    EXPECT_GE(numbersShown * 10, withNumber * 8) << numbersShown << " of " << withNumber << " health numbers show";

    // Half a second later: the serpent has crawled on, the field has not moved.
    PngFile later = Shot(folder_.path() / "later.png", FRAMES + 30);
    ASSERT_EQ(later.rgba.size(), shot.rgba.size());
    int changed = 0;
    for (std::size_t i = 0; i + 3 < shot.rgba.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(shot.rgba[i + c] - later.rgba[i + c]));
        if (d > 12) ++changed;
    }
    // A dozen body parts and their numbers move by a good few pixels each.
    EXPECT_GT(changed, WIDTH * HEIGHT / 200);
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
