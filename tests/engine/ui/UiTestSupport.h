#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui::test {

inline void ExpectNear(engine::math::Vector2 actual, engine::math::Vector2 expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

inline void ExpectNear(const engine::math::Rect& actual, const engine::math::Rect& expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.width, expected.width, eps);
    EXPECT_NEAR(actual.height, expected.height, eps);
}

// Sets every layout setting of a rectangle at once.
inline void Place(RectTransform& rt, engine::math::Vector2 anchorMin, engine::math::Vector2 anchorMax,
                  engine::math::Vector2 pivot, engine::math::Vector2 sizeDelta,
                  engine::math::Vector2 anchoredPosition) {
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(sizeDelta);
    rt.SetAnchoredPosition(anchoredPosition);
}

// A world with one canvas on a screen of the reference size (one pixel per canvas unit), so screen
// points and canvas points coincide unless a test changes the screen.
class UiFixture : public testing::Test {
protected:
    engine::core::World world;
    engine::core::FrameLoop loop{world};
    engine::core::GameObject& canvasObject = world.CreateGameObject("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();

    // An object under `parent` (the canvas when null) whose rectangle is `r` in the parent's rectangle,
    // measured from the parent's lower-left corner: anchors and pivot at (0, 0).
    RectTransform& Widget(const std::string& name, engine::math::Rect r, RectTransform* parent = nullptr) {
        engine::core::GameObject& o = world.CreateGameObject(name);
        RectTransform& rt = o.AddComponent<RectTransform>();
        RectTransform& p = parent != nullptr ? *parent : *canvas.rectTransform();
        o.transform().SetParent(&p.transform(), false);
        Place(rt, {0, 0}, {0, 0}, {0, 0}, {r.width, r.height}, {r.x, r.y});
        return rt;
    }

    template <typename T>
    T& WidgetWith(const std::string& name, engine::math::Rect r, RectTransform* parent = nullptr) {
        return Widget(name, r, parent).gameObject().template AddComponent<T>();
    }
};

}  // namespace engine::ui::test
