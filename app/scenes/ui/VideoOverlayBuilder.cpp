/*
 * Builds the overlay for a playing video on a canvas of its own and returns references to the
 * parts that change during playback. The canvas root stays active while the cover beneath it,
 * which holds everything visible, is switched off at the end, so showing the video means
 * activating only the cover. The cover fills the canvas, and a safe-area node inside it holds the
 * frame, the hint and the close button.
 */
#include "app/scenes/ui/VideoOverlayBuilder.h"

#include "app/scenes/ui/WidgetFactory.h"
#include "engine/render/UiAtlas.h"
#include "kestrune/UI/SafeArea/Controller/SafeAreaController.h"

namespace Tarvix::App {

using engine::core::GameObject;
using engine::core::Ref;
using engine::render::UiAtlas;

VideoOverlayScreen VideoOverlayBuilder::Build(engine::core::Scene& scene) {
    WidgetFactory widgets(scene);
    const StyleAsset& style = widgets.style();
    VideoOverlayScreen s;
    GameObject& root = widgets.Canvas("Video Overlay Canvas", CANVAS_SORTING_ORDER);
    s.canvas = Ref(root.GetComponent<engine::ui::Canvas>());
    s.root = Ref(&root);

    // Stretched over the whole canvas rather than the safe area, so the strips outside the safe
    // area are covered too. It takes touches by default and so keeps presses from what lies below.
    engine::ui::Image& cover = widgets.Picture("Video Overlay", root.transform(), WidgetFactory::Stretched(), {0.02f, 0.03f, 0.06f, 1.0f});
    s.overlay = Ref(&cover.gameObject());
    GameObject& safe = widgets.Node("Video Safe Area", cover.transform(), WidgetFactory::Stretched());
    safe.AddComponent<Kestrune::UI::SafeArea::Controller::SafeAreaController>();
    engine::core::Transform& area = safe.transform();

    // The frame's centre is 60 above the middle, so it spans -440 to 560. The hint, 80 high and
    // centred at -520, begins 40 below it.
    engine::ui::Image& screen = widgets.Panel("Video Frame", area, WidgetFactory::At({0.5f, 0.5f}, {960, 1000}, {0, 60}),
                                              style.palette.cover);
    engine::core::Transform& frame = screen.transform();
    widgets.Label("Video Title", frame, WidgetFactory::At({0.5f, 1.0f}, {880, 110}, {0, -90}), TITLE_TEXT, style.fontSizes.heading,
                  style.palette.gold);
    engine::ui::Image& reel = widgets.Icon("Video Reel", frame, WidgetFactory::At({0.5f, 0.5f}, {420, 420}, {0, 40}), UiAtlas::GEAR,
                                           style.palette.secondary);
    s.reel = Ref(reel.rectTransform());
    // A child of the frame, not of the reel at the same spot, so it stays upright while the reel
    // turns.
    widgets.Icon("Video Play", frame, WidgetFactory::At({0.5f, 0.5f}, {170, 170}, {0, 40}), UiAtlas::PLAY, style.palette.textLight);
    engine::ui::Text& count = widgets.Label("Video Countdown", frame, WidgetFactory::At({0.5f, 0.0f}, {400, 170}, {0, 250}), "5",
                                            style.fontSizes.number, style.palette.textLight);
    s.countdownText = Ref(&count);
    engine::ui::Image& track = widgets.Panel("Video Track", frame, WidgetFactory::At({0.5f, 0.0f}, {800, 44}, {0, 110}),
                                             style.palette.bar, style.radii.chip, false);
    engine::ui::Image& fill = widgets.Picture("Video Progress", track.transform(), WidgetFactory::Stretched(), style.palette.video, {},
                                              false);
    // Filled drawing shows a fraction of the picture from one side, so progress is set as an
    // amount from 0 to 1 and the rectangle keeps its size. It starts empty.
    fill.SetType(engine::ui::Image::Type::Filled);
    fill.SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0.0f);
    s.progress = Ref(&fill);
    widgets.Label("Video Hint", area, WidgetFactory::At({0.5f, 0.5f}, {900, 80}, {0, -520}), HINT_TEXT, style.fontSizes.caption,
                  style.palette.muted);

    // The button is 20 larger than the style's smallest touch size and its icon half as wide as
    // the button: a minimum of 120 gives a button of 140 and an icon of 70.
    const float side = style.spacing.minTouchTarget + 20.0f;
    // Anchors and pivot all lie in the top right corner, so the negative margins move the button
    // inwards from the safe area's edges.
    auto close = widgets.Button("Video Close Button", area,
                                {{1, 1}, {1, 1}, {1, 1}, {side, side}, {-style.spacing.margin, -style.spacing.margin}}, "",
                                style.palette.bar, style.palette.textLight, style.fontSizes.button);
    widgets.Icon("Video Close Icon", close.image.transform(), WidgetFactory::At({0.5f, 0.5f}, {side * 0.5f, side * 0.5f}),
                 UiAtlas::CLOSE, style.palette.textLight);
    s.closeButton = Ref(&close.button);
    // Hides the cover and all its children, but not the canvas root, so components added to the
    // root can keep running between videos.
    cover.gameObject().SetActive(false);
    return s;
}

}  // namespace Tarvix::App
