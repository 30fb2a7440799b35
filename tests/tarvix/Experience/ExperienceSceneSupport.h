/*
 * Shared ground for the tests of the experience view and its manager. The fixture's initialisers
 * build the user interface objects, then a test calls MakeView and, if needed, MakeManager, which
 * takes the view. Both set the references on an inactive object and activate it last, so the
 * component wakes with everything in place. RunSeconds then steps the frame loop by unscaled time,
 * which lets a test wait through a pause.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tarvix/Experience/Model/GameplayExperienceManager.h"
#include "tarvix/Experience/View/ExperienceView.h"

namespace Tarvix::Experience::Test {

// The experience bar as a scene would hold it: a panel at the top of the canvas with a 500-unit slider,
// the level caption, a star template, the view, and the manager over a requirement table.
class ExperienceScene : public testing::Test {
protected:
    static constexpr float DT = engine::core::FrameLoop::FIXED_DELTA;
    static constexpr float BAR_WIDTH = 500.0f;
    static constexpr engine::math::Vector2 PANEL_POSITION{0.0f, -120.0f};

    // The order of these members matters, since they are initialised from top to bottom. The loop
    // needs the world, the panel needs the canvas, and the bar and caption need the panel; moving
    // one above its parent would use a reference not yet bound.
    engine::core::World world;
    engine::core::FrameLoop loop{world};
    engine::core::GameObject& canvasObject = MakeCanvas();
    engine::core::GameObject& panel = UiObject("Experience Panel", canvasObject);
    engine::core::GameObject& barObject = UiObject("Experience Bar", panel);
    engine::ui::Slider& slider = barObject.AddComponent<engine::ui::Slider>();
    engine::core::GameObject& captionObject = UiObject("Level", panel);
    engine::ui::Text& caption = captionObject.AddComponent<engine::ui::Text>();
    // Lives among the world's templates and not under the canvas, so it is no marker itself.
    engine::core::GameObject& starTemplate = MakeStarTemplate();
    // The two sprites must compare unequal, because CountLit tells a lit marker by comparison.
    const engine::ui::Sprite unlit{"star_off", 64, 64};
    const engine::ui::Sprite lit{"star_on", 64, 64};
    // The test and the manager share these two objects, so a test can set the ranges first and
    // read the counted data afterwards.
    std::shared_ptr<Model::ExperienceStrategy> strategy = std::make_shared<Model::ExperienceStrategy>();
    std::shared_ptr<Kestrune::Experience::Model::ExperienceData> data =
        std::make_shared<Kestrune::Experience::Model::ExperienceData>();

    engine::core::GameObject& MakeCanvas() {
        engine::core::GameObject& o = world.CreateGameObject("Canvas");
        o.AddComponent<engine::ui::Canvas>();
        return o;
    }
    engine::core::GameObject& UiObject(const std::string& name, engine::core::GameObject& parent) {
        engine::core::GameObject& o = world.CreateGameObject(name);
        auto& rect = o.AddComponent<engine::ui::RectTransform>();
        o.transform().SetParent(&parent.transform(), false);
        // Placement and size are chosen by name. Renaming either object where it is created would
        // drop the panel's position or the 500-unit width that the marker positions are worked out
        // from.
        if (name == "Experience Panel") rect.SetAnchoredPosition(PANEL_POSITION);
        if (name == "Experience Bar") rect.SetSizeDelta({BAR_WIDTH, 40.0f});
        return o;
    }
    engine::core::GameObject& MakeStarTemplate() {
        engine::core::GameObject& t = world.Templates().CreateGameObject("Star");
        t.AddComponent<engine::ui::RectTransform>();
        t.AddComponent<engine::ui::Image>();
        return t;
    }

    // The view, woken with its references (its object starts inactive, as a scene wires it).
    View::ExperienceView& MakeView() {
        engine::core::GameObject& o = world.CreateGameObject("Experience View");
        o.SetActive(false);
        auto& view = o.AddComponent<View::ExperienceView>();
        view.levelText = engine::core::Ref(&caption);
        view.experienceBarContainer = engine::core::Ref(panel.GetComponent<engine::ui::RectTransform>());
        view.experienceBar = engine::core::Ref(&slider);
        view.star = engine::core::Ref(&starTemplate);
        view.starInactive = unlit;
        view.starActive = lit;
        o.SetActive(true);
        return view;
    }

    // Call this after MakeView, and fill in the strategy's ranges before experience is counted.
    Model::GameplayExperienceManager& MakeManager(View::ExperienceView& view) {
        engine::core::GameObject& o = world.CreateGameObject("Experience Manager");
        o.SetActive(false);
        auto& manager = o.AddComponent<Model::GameplayExperienceManager>();
        manager.experienceData = data;
        manager.experienceStrategy = strategy;
        manager.experienceView = engine::core::Ref(&view);
        o.SetActive(true);
        return manager;
    }

    static const engine::ui::Sprite& SpriteOf(const engine::core::GameObject& marker) {
        return marker.GetComponent<engine::ui::Image>()->sprite();
    }
    static int CountLit(const View::ExperienceView& view, const engine::ui::Sprite& litSprite) {
        int count = 0;
        // Stops at the shown count, since the list may also hold hidden markers left over from a
        // larger requirement.
        for (int i = 0; i < view.ShownStarCount(); ++i)
            count += SpriteOf(*view.Stars()[static_cast<std::size_t>(i)]) == litSprite ? 1 : 0;
        return count;
    }

    void RunSeconds(float seconds) {
        // Unscaled time keeps advancing at time scale 0, so the loop still ends during a pause.
        // The half step absorbs rounding: for a span of three steps it runs three, even if the
        // summed time falls a hair short of the end.
        const float until = world.time().unscaledTime + seconds;
        while (world.time().unscaledTime + DT * 0.5f < until) loop.Step();
    }
};

}  // namespace Tarvix::Experience::Test
