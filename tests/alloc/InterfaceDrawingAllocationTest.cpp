#include <gtest/gtest.h>

#include <memory>

#include "app/game/HeadlessGame.h"
#include "engine/render/RenderCollector.h"
#include "engine/render/RenderFrame.h"
#include "tests/alloc/AllocationCount.h"
#include "tests/engine/platform/TempFolder.h"

namespace Tarvix::App::Test {
namespace {

// What the window draws of the whole game's interface, collected frame after frame on the end screen (its
// panels, their groups fading and the ad button's own group) once the buffers have met their size: no
// allocation, whatever groups lie above the widgets.
TEST(InterfaceDrawing, OfTheEndScreenAllocatesNothingOnceWarm) {
    engine::platform::test::TempFolder data;
    GameOptions options;
    options.headless = true;
    options.dataDir = data.path().string();
    HeadlessGame game(options);
    const auto* flow = game.World().flow.gameController.get();
    for (int i = 0; i < 60 * 600 && !flow->IsEndScreenShowing(); ++i) game.Frame();
    ASSERT_TRUE(flow->IsEndScreenShowing());
    for (int i = 0; i < 120; ++i) game.Frame();

    engine::render::RenderCollector collector;
    engine::render::RenderFrame frame;
    engine::core::World& world = game.World().world;
    for (int i = 0; i < 5; ++i) collector.Collect(world, frame);
    ASSERT_GT(frame.ui.size(), 100u) << "the panels are drawn";
    AllocationCount::Start();
    for (int i = 0; i < 30; ++i) collector.Collect(world, frame);
    EXPECT_EQ(AllocationCount::Stop(), 0);
}

}  // namespace
}  // namespace Tarvix::App::Test
