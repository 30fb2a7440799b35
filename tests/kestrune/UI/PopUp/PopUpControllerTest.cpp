/*
 * Checks that a toggle turns a panel on when it is off and off when it is on, and that a null
 * panel is logged as an error.
 */
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "kestrune/UI/PopUp/PopUpController.h"
#include "tests/kestrune/UI/UiSceneSupport.h"

namespace Kestrune::UI::Test {
namespace {

class PopUpControllerTest : public UiScene {};

TEST_F(PopUpControllerTest, TogglesThePanelAndReportsAMissingOne) {
    auto& controller = UiObject("Menu").AddComponent<PopUp::PopUpController>();
    engine::core::GameObject& settings = UiObject("Settings Window");
    settings.SetActive(false);
    controller.PopUpToggle(&settings);
    EXPECT_TRUE(settings.activeSelf());
    controller.PopUpToggle(&settings);
    EXPECT_FALSE(settings.activeSelf());

    // Capturing starts after the two valid toggles, so the single error belongs to the null call.
    engine::core::LogCapture log;
    controller.PopUpToggle(nullptr);
    EXPECT_EQ(log.Count(engine::core::LogLevel::Error), 1);
}

}  // namespace
}  // namespace Kestrune::UI::Test
