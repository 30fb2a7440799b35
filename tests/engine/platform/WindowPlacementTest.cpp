#include <gtest/gtest.h>

#include "engine/platform/FrameTimes.h"
#include "engine/platform/Letterbox.h"
#include "engine/platform/StoredSettings.h"
#include "engine/platform/WindowSettings.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine::platform::test {
namespace {

using engine::math::Vector2;

TEST(Letterbox, TheFieldIsTheLargestCentredPortraitRectangle) {
    struct Case {
        int w, h;
        Letterbox expected;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},       // exactly the field's shape: no bars
        {1080, 960, {270, 0, 540, 960}},    // wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},    // tall: bars above and below
        {1081, 1921, {0, 0, 1080, 1920}},   // a pixel too many each way: the odd one goes to a bar
        {0, 960, {0, 0, 0, 0}},             // nothing to draw on
    };
    for (const Case& c : cases) {
        Letterbox b = Letterbox::Fit(c.w, c.h);
        EXPECT_EQ(b.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_EQ(b.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_EQ(b.width, c.expected.width) << c.w << "x" << c.h;
        EXPECT_EQ(b.height, c.expected.height) << c.w << "x" << c.h;
    }
}

TEST(Letterbox, AWindowPointBecomesAFieldPixelFromTheBottomLeft) {
    Letterbox b = Letterbox::Fit(1080, 960);
    bool inside = false;
    // A window of 1080 x 960 points: the field starts 270 points in.
    Vector2 p = b.ToScreen({270, 0}, 1080, 960, 1080, 960, &inside);
    EXPECT_EQ(p, Vector2(0, 960));
    EXPECT_FALSE(inside) << "the top edge itself is just off the field";
    p = b.ToScreen({300, 900}, 1080, 960, 1080, 960, &inside);
    EXPECT_EQ(p, Vector2(30, 60));
    EXPECT_TRUE(inside);
    b.ToScreen({100, 500}, 1080, 960, 1080, 960, &inside);
    EXPECT_FALSE(inside) << "on the bar";
    // A high-density display: 540 x 480 points over 1080 x 960 pixels.
    p = b.ToScreen({150, 450}, 540, 480, 1080, 960, &inside);
    EXPECT_EQ(p, Vector2(30, 60));
    EXPECT_TRUE(inside);
}

TEST(WindowSettings, TheWindowKeepsItsSizeAndFullScreenBetweenRuns) {
    TempFolder folder;
    StoredSettings stored(folder / "settings.db");
    WindowSettings first = WindowSettings::Load(stored);
    EXPECT_EQ(first.width, 540);
    EXPECT_EQ(first.height, 960);
    EXPECT_FALSE(first.fullScreen);
    WindowSettings changed{720, 1280, true};
    changed.Save(stored);
    WindowSettings again = WindowSettings::Load(stored);
    EXPECT_EQ(again.width, 720);
    EXPECT_EQ(again.height, 1280);
    EXPECT_TRUE(again.fullScreen);
}

TEST(WindowSettings, AStoredSizeIsBroughtIntoRange) {
    struct Case {
        int width, height, displayWidth, displayHeight;
        int expectedWidth, expectedHeight;
    };
    const Case cases[] = {
        {540, 960, 1920, 1080, 540, 960},    // fits
        {1080, 1920, 1920, 1080, 607, 1080},  // too tall: the same shape, as large as fits
        {100, 50, 0, 0, 180, 320},           // below the least usable size
        {-5, 960, 0, 0, 540, 960},           // nonsense: the default
        {4000, 4000, 0, 0, 4000, 4000},      // no display known: no upper bound
    };
    for (const Case& c : cases) {
        TempFolder folder;
        StoredSettings stored(folder / "settings.db");
        stored.SetInt(WindowSettings::WIDTH_KEY, c.width);
        stored.SetInt(WindowSettings::HEIGHT_KEY, c.height);
        WindowSettings w = WindowSettings::Load(stored, c.displayWidth, c.displayHeight);
        EXPECT_EQ(w.width, c.expectedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(w.height, c.expectedHeight) << c.width << "x" << c.height;
    }
    TempFolder folder;
    StoredSettings stored(folder / "settings.db");
    stored.SetString(WindowSettings::WIDTH_KEY, "wide");
    EXPECT_EQ(WindowSettings::Load(stored).width, 540) << "a value of the wrong kind gives the default";
}

TEST(FrameTimes, SummarisesTheLatestFramesByRank) {
    FrameTimes times;
    EXPECT_EQ(times.Summarize().frames, 0);
    for (int i = 1; i <= 100; ++i) times.Add(i / 1000.0);
    FrameTimes::Summary s = times.Summarize();
    EXPECT_EQ(s.frames, 100);
    EXPECT_DOUBLE_EQ(s.median, 0.050);
    EXPECT_DOUBLE_EQ(s.p99, 0.099);
    EXPECT_DOUBLE_EQ(s.worst, 0.100);
    // Past its capacity the oldest frames make room for the newest.
    for (int i = 0; i < FrameTimes::CAPACITY; ++i) times.Add(0.001);
    s = times.Summarize();
    EXPECT_EQ(s.frames, FrameTimes::CAPACITY);
    EXPECT_DOUBLE_EQ(s.worst, 0.001);
}

}  // namespace
}  // namespace engine::platform::test
