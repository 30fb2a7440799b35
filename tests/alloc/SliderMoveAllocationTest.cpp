#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "kestrune/UI/SliderBar/SliderView.h"
#include "tests/alloc/AllocationCount.h"

namespace Tarvix::App::Test {
namespace {

// A shield bar taking a hit every frame (each hit starts a smooth move of its bar while the last ones still
// run): once its list of moves has room, no frame allocates.
TEST(SliderMoves, StartedEveryFrameAllocateNothingOnceWarm) {
    engine::core::World world;
    engine::core::GameObject& bar = world.CreateGameObject("Bar");
    auto& slider = bar.AddComponent<engine::ui::Slider>();
    auto& view = bar.AddComponent<Kestrune::UI::SliderBar::SliderView>();
    view.slider = engine::core::Ref(&slider);
    constexpr float FRAME = 1.0f / 60.0f;
    for (int i = 0; i < 60; ++i) {
        view.UpdateSlider(static_cast<float>(i % 10) / 10.0f);
        world.Step(FRAME);
    }
    AllocationCount::Start();
    for (int i = 0; i < 600; ++i) {
        view.UpdateSlider(static_cast<float>(i % 10) / 10.0f);
        world.Step(FRAME);
    }
    EXPECT_EQ(AllocationCount::Stop(), 0);
    // The last move ends on its own target.
    for (int i = 0; i < 10; ++i) world.Step(FRAME);
    EXPECT_EQ(slider.value(), 0.9f);
}

}  // namespace
}  // namespace Tarvix::App::Test
