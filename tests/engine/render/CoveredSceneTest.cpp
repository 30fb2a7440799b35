/*
 * Checks that the collector leaves out the scene and the lower interface layers when an opaque
 * picture on a higher canvas covers the whole screen, and draws them otherwise. SetUp builds one
 * of each thing that can be hidden: a box in the scene and a panel on the fixture's canvas. Each
 * test puts a cover on the top canvas, collects into the shared frame, and reads the result from
 * the covered flag, the scene batches and the count of interface vertices.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderCollector.h"
#include "engine/render/UiAtlas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::render::test {
namespace {

using engine::core::GameObject;
using engine::math::Color;
using engine::math::Rect;
using engine::ui::Canvas;
using engine::ui::Image;

// A scene under a camera with an interface canvas (a small panel), and a second canvas drawn over it that
// may carry a cover: a rewarded video or a loading screen hides the field whole.
class CoveredSceneTest : public engine::ui::test::UiFixture {
protected:
    RenderCollector collector;
    RenderFrame frame;
    Canvas* top = nullptr;

    void SetUp() override {
        GameObject& c = world.CreateGameObject("Main Camera");
        c.SetTag(Camera::MAIN_CAMERA_TAG);
        c.transform().SetPosition({0, 20, 0});
        c.transform().SetRotation(engine::math::Quaternion::Euler(90, 0, 0));
        c.AddComponent<Camera>().orthographicSize = 8.0f;
        GameObject& box = world.CreateGameObject("Box");
        box.AddComponent<MeshFilter>().sharedMesh = Primitives::Box({1, 1, 1});
        // One mesh with one material, so an uncovered scene gives exactly one batch.
        auto material = std::make_shared<Material>();
        box.AddComponent<MeshRenderer>().SetSharedMaterial(material);
        WidgetWith<Image>("Panel", {10, 10, 100, 100});
        GameObject& over = world.CreateGameObject("Over");
        top = &over.AddComponent<Canvas>();
        // The order of 30 is set on the canvas's own sorting, which puts its pictures after the
        // fixture's panel. A cover can only hide what is drawn before it.
        top->SetOverrideSorting(true);
        top->SetSortingOrder(30);
    }

    // A picture on the top canvas covering `r` (screen pixels, from the lower-left corner).
    Image& Cover(Rect r) {
        Image& image = WidgetWith<Image>("Cover", r, top->rectTransform());
        // Alpha must be 1 here: the covering test relies on it, and the see-through case replaces
        // it.
        image.SetColor({0.1f, 0.1f, 0.1f, 1.0f});
        return image;
    }

    // Can be called again and again on the same frame: the counts checked after each call are
    // those of the latest collection, not a running sum.
    void Collect() { collector.Collect(world, frame); }
};

TEST_F(CoveredSceneTest, AnOpaqueCoverOverTheWholeFieldHidesTheSceneAndTheLayersBelow) {
    const auto& screen = world.screen();
    Cover({0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)});
    Collect();
    EXPECT_TRUE(collector.sceneCovered());
    // Batches are counted as well as the flag, since a collector that only set the flag would
    // still cost the full drawing.
    EXPECT_TRUE(frame.batches.empty());
    // The cover's two triangles alone.
    EXPECT_EQ(frame.ui.size(), 6u);
}

TEST_F(CoveredSceneTest, WhatLetsTheFieldShowThroughKeepsEverythingDrawn) {
    const auto& screen = world.screen();
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    struct Case {
        const char* what;
        Rect rect;
        float alpha;
        bool rounded;
        float groupAlpha;
    };
    // Each case breaks one condition and keeps the others. The first stops 10 pixels short of the
    // top, the next two let pixels through by colour or by shape, and in the last the picture's
    // own alpha is 1 and only its group makes it half transparent.
    const Case cases[] = {
        {"a cover short of the top edge", {0, 0, w, h - 10}, 1.0f, false, 1.0f},
        {"a see-through cover", {0, 0, w, h}, 0.9f, false, 1.0f},
        {"a cover with rounded corners", {0, 0, w, h}, 1.0f, true, 1.0f},
        {"a cover fading in", {0, 0, w, h}, 1.0f, false, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image& cover = Cover(c.rect);
        cover.SetColor({0.1f, 0.1f, 0.1f, c.alpha});
        if (c.rounded) cover.SetSprite(engine::ui::Sprite(UiAtlas::ROUNDED_32, 0, 0));
        // The group is added only where the case needs it, so the other cases test a cover without
        // one.
        if (c.groupAlpha < 1.0f) cover.gameObject().AddComponent<engine::ui::CanvasGroup>().SetAlpha(c.groupAlpha);
        Collect();
        EXPECT_FALSE(collector.sceneCovered());
        EXPECT_EQ(frame.batches.size(), 1u);
        // A plain picture takes 6 vertices, so more than 6 means that the cover is not alone.
        EXPECT_GT(frame.ui.size(), 6u) << "the panel below is drawn too";
        engine::core::Object::Destroy(cover.gameObject());
        // Destruction waits for the end of a frame. Without this step the old cover would still be
        // there in the next case.
        loop.RunFrames(1);
    }
}

TEST_F(CoveredSceneTest, AHiddenCoverHidesNothing) {
    const auto& screen = world.screen();
    Image& cover = Cover({0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)});
    // The cover keeps its size and colour, so only its inactive state can make the difference.
    // Switching it back on must count at the next collection, with no frame run in between.
    cover.gameObject().SetActive(false);
    Collect();
    EXPECT_FALSE(collector.sceneCovered());
    EXPECT_EQ(frame.batches.size(), 1u);
    cover.gameObject().SetActive(true);
    Collect();
    EXPECT_TRUE(collector.sceneCovered());
}

}  // namespace
}  // namespace engine::render::test
