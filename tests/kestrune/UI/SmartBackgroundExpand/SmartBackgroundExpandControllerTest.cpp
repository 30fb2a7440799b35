/*
 * Checks that enabling the controller sizes a background to cover the whole canvas, centred and in
 * its texture's proportions. Background() builds a badly placed image with the controller still
 * disabled, so SetEnabled(true) is the step under test. Frames are run only where the window
 * changes afterwards. A missing image or an empty sprite must log an error instead.
 */
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/ui/Image.h"
#include "kestrune/UI/SmartBackgroundExpand/Controller/SmartBackgroundExpandController.h"
#include "tests/kestrune/UI/UiSceneSupport.h"

namespace Kestrune::UI::Test {
namespace {

using engine::math::Vector2;
using SmartBackgroundExpand::Controller::SmartBackgroundExpandController;

class SmartBackgroundTest : public UiScene {
protected:
    // A background image off centre, with the given picture; the controller is added disabled.
    SmartBackgroundExpandController& Background(engine::ui::Sprite sprite) {
        engine::core::GameObject& o = UiObject("Background");
        // Kept inactive while it is assembled, so the controller is already disabled and knows its
        // canvas when the object becomes active.
        o.SetActive(false);
        auto& rect = *o.GetComponent<engine::ui::RectTransform>();
        // The corner anchors, corner pivot and offset all differ from the centred result, so a
        // value the controller fails to write is noticed.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition({35, -12});
        o.AddComponent<engine::ui::Image>().SetSprite(std::move(sprite));
        auto& controller = o.AddComponent<SmartBackgroundExpandController>();
        controller.SetEnabled(false);
        controller.targetCanvas = engine::core::Ref(canvas.rectTransform());
        o.SetActive(true);
        return controller;
    }
    static engine::ui::RectTransform& RectOf(SmartBackgroundExpandController& c) {
        return *c.GetComponent<engine::ui::RectTransform>();
    }
};

TEST_F(SmartBackgroundTest, CoversTheCanvasCentredAndKeepsTheTexturesShape) {
    // The canvas is 1080 x 1920 units. For 1000 x 2000, matching the height would give a width of
    // only 960, so the width is matched and the height becomes 1080 * 2 = 2160.
    struct Case {
        const char* name;
        int textureWidth, textureHeight;
        Vector2 size;
    } cases[] = {
        {"tall texture: width matches, height overflows", 1000, 2000, {1080, 2160}},
        {"wide texture: height matches, width overflows", 2000, 1000, {3840, 1920}},
        {"same shape as the canvas", 540, 960, {1080, 1920}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& controller = Background({"Ground", c.textureWidth, c.textureHeight});
        controller.SetEnabled(true);
        engine::ui::RectTransform& rect = RectOf(controller);
        EXPECT_FLOAT_EQ(rect.sizeDelta().x, c.size.x);
        EXPECT_FLOAT_EQ(rect.sizeDelta().y, c.size.y);
        EXPECT_EQ(rect.pivot(), Vector2(0.5f, 0.5f));
        EXPECT_EQ(rect.anchorMin(), Vector2(0.5f, 0.5f));
        EXPECT_EQ(rect.anchorMax(), Vector2(0.5f, 0.5f));
        EXPECT_EQ(rect.anchoredPosition(), Vector2(0, 0));
        EXPECT_FLOAT_EQ(rect.sizeDelta().x / rect.sizeDelta().y,
                        static_cast<float>(c.textureWidth) / static_cast<float>(c.textureHeight));
    }
}

TEST_F(SmartBackgroundTest, SizesByTheWholeTextureNotTheSpritesPart) {
    engine::ui::Sprite sprite{"Atlas", 1000, 2000};
    // A square part: sizing by it would give 1920 x 1920 instead of the texture's 1080 x 2160.
    sprite.rect = {0, 0, 100, 100};
    auto& controller = Background(sprite);
    controller.SetEnabled(true);
    EXPECT_FLOAT_EQ(RectOf(controller).sizeDelta().x, 1080.0f);
    EXPECT_FLOAT_EQ(RectOf(controller).sizeDelta().y, 2160.0f);
}

TEST_F(SmartBackgroundTest, ATallerWindowIsCoveredAgain) {
    auto& controller = Background({"Ground", 1000, 2000});
    controller.SetEnabled(true);
    loop.Step();
    world.screen().SetResolution(540, 1200);  // canvas 1080 x 2400 units
    loop.Step();
    // Matching the width would now give 1080 x 2160, short of 2400, so the height is matched and
    // the width becomes 2400 / 2 = 1200.
    EXPECT_FLOAT_EQ(RectOf(controller).sizeDelta().x, 1200.0f);
    EXPECT_FLOAT_EQ(RectOf(controller).sizeDelta().y, 2400.0f);
}

TEST_F(SmartBackgroundTest, MissingPiecesAreReportedAndTheSizeIsLeftAlone) {
    // Must exist before the components are added, because the first error is expected as soon as
    // AddComponent returns.
    engine::core::LogCapture log;
    engine::core::GameObject& noImage = UiObject("Bare Background");
    noImage.AddComponent<SmartBackgroundExpandController>();
    EXPECT_TRUE(log.Contains(engine::core::LogLevel::Error,
                             "Cannot add smart background expand controller on Bare Background"));

    auto& noPicture = Background({});
    Vector2 before = RectOf(noPicture).sizeDelta();
    noPicture.SetEnabled(true);
    EXPECT_EQ(RectOf(noPicture).sizeDelta(), before) << "no NaN size from an empty texture";
    // One error for the object without an image and one for the empty sprite.
    EXPECT_EQ(log.Count(engine::core::LogLevel::Error), 2);
}

}  // namespace
}  // namespace Kestrune::UI::Test
