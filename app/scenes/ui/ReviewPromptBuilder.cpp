/*
 * Builds a rating prompt on its own canvas: a full-screen shade, a panel with title and message, a
 * row of star buttons, and the later and submit buttons. The canvas stays active and the shade is
 * what gets shown or hidden, so both are returned separately. No press handlers are attached here;
 * the caller gets the buttons and star images to wire and recolour.
 */
#include "app/scenes/ui/ReviewPromptBuilder.h"

#include "app/scenes/ui/WidgetFactory.h"
#include "engine/render/UiAtlas.h"

namespace Tarvix::App {

using engine::core::GameObject;
using engine::core::Ref;
using engine::render::UiAtlas;

ReviewPromptScreen ReviewPromptBuilder::Build(engine::core::Scene& scene) {
    WidgetFactory widgets(scene);
    const StyleAsset& style = widgets.style();
    ReviewPromptScreen s;
    GameObject& root = widgets.Canvas("Review Prompt Canvas", CANVAS_SORTING_ORDER);
    // The factory returns the canvas's object, so the component is looked up on it.
    s.canvas = Ref(root.GetComponent<engine::ui::Canvas>());
    s.root = Ref(&root);

    engine::ui::Image& shade = widgets.Picture("Review Prompt", root.transform(), WidgetFactory::Stretched(), style.palette.backdrop);
    s.prompt = Ref(&shade.gameObject());
    engine::ui::Image& panel = widgets.Panel("Review Panel", shade.transform(), WidgetFactory::At({0.5f, 0.5f}, {940, 820}), style.palette.panel);
    engine::core::Transform& body = panel.transform();
    engine::ui::Image& header = widgets.Header("Review Header", body, 170.0f, style.palette.panelHeader);
    widgets.Label("Title", header.transform(), WidgetFactory::At({0.5f, 0.5f}, {860, 130}), TITLE_TEXT, style.fontSizes.heading - 8,
                  style.palette.gold);
    widgets.Label("Message", body, WidgetFactory::At({0.5f, 1.0f}, {820, 90}, {0, -230}), MESSAGE_TEXT, style.fontSizes.body,
                  style.palette.textSoft, false);
    const float side = 150.0f;
    for (int i = 0; i < STAR_COUNT; ++i) {
        // Index 2 is the middle of a row of five, at x = 0; a step of 150 + 12 = 162 puts the
        // outer stars at -324 and 324. Another star count needs another middle index.
        const float x = (static_cast<float>(i) - 2.0f) * (side + 12.0f);
        engine::ui::Image& star = widgets.Picture("Review Star " + std::to_string(i + 1), body,
                                                  WidgetFactory::At({0.5f, 0.5f}, {side, side}, {x, 20}), style.palette.starUnlit,
                                                  {UiAtlas::STAR, 128, 128});
        star.SetPreserveAspect(true);
        auto& button = star.gameObject().AddComponent<engine::ui::Button>();
        button.SetTargetGraphic(&star);
        // Both lists grow together, so the same index gives a star's button and its image; the
        // object names count from 1.
        s.stars.push_back(Ref(&button));
        s.starImages.push_back(Ref(&star));
    }
    // At 400 wide and centred 215 to either side, the two buttons leave 30 units between them.
    auto later = widgets.Button("Review Later Button", body, WidgetFactory::At({0.5f, 0.0f}, {400, 160}, {-215, 120}), LATER_TEXT,
                                style.palette.muted, style.palette.textLight, style.fontSizes.button - 6);
    auto submit = widgets.Button("Review Submit Button", body, WidgetFactory::At({0.5f, 0.0f}, {400, 160}, {215, 120}), SUBMIT_TEXT,
                                 style.palette.accent, style.palette.textLight, style.fontSizes.button - 6);
    s.laterButton = Ref(&later.button);
    s.submitButton = Ref(&submit.button);
    // Hidden last, with the panel, stars and buttons as its children.
    shade.gameObject().SetActive(false);
    return s;
}

}  // namespace Tarvix::App
