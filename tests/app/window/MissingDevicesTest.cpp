#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/app/window/GameProcess.h"
#include "tests/app/window/XvfbDisplay.h"
#include "tests/engine/platform/TempFolder.h"

namespace Tarvix::App::Test {
namespace {

using Tarvix::Test::GameProcess;
using Tarvix::Test::XvfbDisplay;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// Without a display, or on a display whose OpenGL driver cannot make the renderer's context (a broken software
// driver ends a process from inside Xlib while the context is made), the game says what is missing in one line
// and plays headless; a screenshot, which needs the window, is refused with the same reason.
TEST(MissingDevicesTest, WithoutADisplayOrAWorkingDriverTheGameSaysWhyInOneLineAndPlaysHeadless) {
    XvfbDisplay display;
    if (!display.started()) GTEST_SKIP() << "no X server: " << display.reason();
    const std::vector<std::string> brokenDriver = {"DISPLAY=" + display.display(), "LIBGL_ALWAYS_SOFTWARE=1",
                                                   "MESA_LOADER_DRIVER_OVERRIDE=no-such-driver", "GALLIUM_DRIVER=no-such-driver",
                                                   "ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=none"};
    struct Case {
        const char* what;
        std::vector<std::string> environment;
        std::string says;
    };
    const Case cases[] = {
        {"no display", {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_AUDIODRIVER=none"}, "tarvix: no display (DISPLAY is not set); running headless."},
        {"a broken driver", brokenDriver, "tarvix: no usable OpenGL 3.3 driver ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::platform::test::TempFolder data;
        GameProcess run = GameProcess::Run({"--stages", "1", "--data-dir", data.path().string()}, c.environment);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const std::vector<std::string> said = Lines(run.err);
        ASSERT_EQ(said.size(), 1u) << run.err;
        EXPECT_EQ(said[0].rfind(c.says, 0), 0u) << said[0];
        EXPECT_NE(said[0].find("; running headless."), std::string::npos) << said[0];
        const std::vector<std::string> lines = Lines(run.out);
        ASSERT_EQ(lines.size(), 1u) << run.out;
        EXPECT_EQ(lines[0].rfind("{\"stage\":1,", 0), 0u) << lines[0];
    }
    engine::platform::test::TempFolder data;
    GameProcess shot = GameProcess::Run(
        {"--screenshot", (data.path() / "shot.png").string(), "--frames", "5", "--data-dir", data.path().string()}, brokenDriver);
    EXPECT_EQ(shot.exitCode, 2);
    EXPECT_NE(shot.err.find("--screenshot needs the game window (no usable OpenGL 3.3 driver ("), std::string::npos) << shot.err;
}

}  // namespace
}  // namespace Tarvix::App::Test
