/*
 * Shared fixture for interface tests: it builds a world, a frame loop, a tagged camera and a
 * canvas before each test body runs. Helpers add interface objects under that canvas, or text
 * templates to the world's separate template store. Tests advance time through the loop and can
 * compare positions on screen through the camera.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kestrune/UI/DamageText/DamageText.h"

namespace Kestrune::UI::Test {

// A world with the main camera straight above the field and a screen-space canvas over it.
class UiScene : public testing::Test {
protected:
    // Members are initialized in this order and each builds on earlier ones: the loop, camera and
    // canvas object need the world, and the canvas needs its object. Fixtures that derive from
    // this one can therefore use them all in their own initializers.
    engine::core::World world;
    engine::core::FrameLoop loop{world};
    engine::render::Camera& camera = MakeCamera();
    engine::core::GameObject& canvasObject = world.CreateGameObject("Canvas");
    engine::ui::Canvas& canvas = canvasObject.AddComponent<engine::ui::Canvas>();

    engine::render::Camera& MakeCamera() {
        engine::core::GameObject& o = world.CreateGameObject("Main Camera");
        o.SetTag(engine::render::Camera::MAIN_CAMERA_TAG);
        o.transform().SetPosition({0.0f, 20.0f, 0.0f});
        // The quarter turn about x points the camera down at the field from its height of 20.
        o.transform().SetRotation(engine::math::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        auto& c = o.AddComponent<engine::render::Camera>();
        c.orthographicSize = 10.0f;
        return c;
    }

    // An interface object under `parent` (the canvas when null).
    engine::core::GameObject& UiObject(const std::string& name, engine::core::GameObject* parent = nullptr) {
        engine::core::GameObject& o = world.CreateGameObject(name);
        o.AddComponent<engine::ui::RectTransform>();
        o.transform().SetParent(&(parent != nullptr ? *parent : canvasObject).transform(), false);
        return o;
    }

    // A floating-text template: the text object with a child text widget that the animation moves.
    engine::core::GameObject& TextTemplate(const std::string& name, engine::math::Color colour = {1, 1, 1, 1}) {
        engine::core::GameObject& t = world.Templates().CreateGameObject(name);
        t.AddComponent<engine::ui::RectTransform>();
        engine::core::GameObject& child = world.Templates().CreateGameObject("Text");
        auto& childRect = child.AddComponent<engine::ui::RectTransform>();
        auto& widget = child.AddComponent<engine::ui::Text>();
        widget.SetColor(colour);
        child.transform().SetParent(&t.transform(), false);
        auto& text = t.AddComponent<Kestrune::UI::DamageText::DamageText>();
        // Both references lead to the child, so moving the text leaves the template's root where
        // it is.
        text.text = engine::core::Ref(&widget);
        text.textTransform = engine::core::Ref(&childRect);
        return t;
    }

    // The parameter hides the fixture's own world inside this function. The depth in z is dropped,
    // leaving a point comparable with a RectTransform's screen position.
    engine::math::Vector2 ScreenPointOf(engine::math::Vector3 world) const {
        engine::math::Vector3 s = camera.WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    // Dereferences without checking, so the object must carry a DamageText whose text reference is
    // set.
    static engine::ui::Text& WidgetOf(engine::core::GameObject& textObject) {
        return *textObject.GetComponent<Kestrune::UI::DamageText::DamageText>()->text;
    }
};

}  // namespace Kestrune::UI::Test
