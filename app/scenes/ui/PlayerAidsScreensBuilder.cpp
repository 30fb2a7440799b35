/*
 * Builds one canvas of its own with three independent branches: the paused overlay, the practice
 * banner and the focus ring. Each branch is switched off at its top object, and that object is
 * what the struct returns, so the caller can show one without touching the others. The canvas
 * itself stays active. Only the banner sits under a safe area node; the overlay's shade covers the
 * whole canvas, and the ring is laid out relative to whatever parent it has.
 */
#include "app/scenes/ui/PlayerAidsScreensBuilder.h"

#include "app/scenes/FocusPause.h"
#include "app/scenes/ui/WidgetFactory.h"
#include "engine/render/UiAtlas.h"
#include "kestrune/UI/SafeArea/Controller/SafeAreaController.h"

namespace Tarvix::App {

using engine::core::GameObject;
using engine::core::Ref;

namespace {

constexpr engine::math::Vector2 CENTRE{0.5f, 0.5f};

}  // namespace

PlayerAidsScreens PlayerAidsScreensBuilder::Build(engine::core::Scene& scene) {
    WidgetFactory widgets(scene);
    const StyleAsset& style = widgets.style();
    PlayerAidsScreens s;
    GameObject& root = widgets.Canvas("Player Aids Canvas", CANVAS_SORTING_ORDER);
    s.canvas = Ref(&root);

    // The shade takes every press: a click anywhere goes on.
    engine::ui::Image& shade = widgets.Picture("Paused Overlay", root.transform(), WidgetFactory::Stretched(), style.palette.backdrop);
    // The shade is its own button and its own target graphic, so the resume area is as large as
    // the screen.
    auto& resume = shade.gameObject().AddComponent<engine::ui::Button>();
    resume.SetTargetGraphic(&shade);
    s.resumeButton = Ref(&resume);
    s.pausedOverlay = Ref(&shade.gameObject());
    engine::ui::Image& panel = widgets.Panel("Paused Panel", shade.transform(), WidgetFactory::At(CENTRE, {860, 460}), style.palette.panel,
                                             0, false);
    engine::ui::Image& header = widgets.Header("Paused Header", panel.transform(), 190.0f, style.palette.panelHeader);
    widgets.Label("Paused Title", header.transform(), WidgetFactory::At(CENTRE, {740, 150}), FocusPause::PAUSED_TEXT, style.fontSizes.title,
                  style.palette.gold);
    // The box covers 35 to 235 from the panel's bottom, which keeps it below the 190 tall header
    // in the 460 tall panel.
    widgets.Label("Paused Hint", panel.transform(), WidgetFactory::At({0.5f, 0.0f}, {780, 200}, {0, 135}), FocusPause::RESUME_TEXT,
                  style.fontSizes.body, style.palette.textSoft, false);
    shade.gameObject().SetActive(false);

    GameObject& safe = widgets.Node("Player Aids Safe Area", root.transform(), WidgetFactory::Stretched());
    safe.AddComponent<Kestrune::UI::SafeArea::Controller::SafeAreaController>();
    // Under the experience bar and the stage counter.
    engine::ui::Image& banner = widgets.Panel("Practice Stage Banner", safe.transform(), WidgetFactory::At({0.5f, 1.0f}, {900, 96}, {0, -350}),
                                              style.palette.accent, style.radii.chip, false);
    widgets.Label("Practice Stage Banner Text", banner.transform(), WidgetFactory::Stretched(), PRACTICE_BANNER_TEXT,
                  style.fontSizes.caption, style.palette.textLight);
    banner.gameObject().SetActive(false);
    s.practiceBanner = Ref(&banner.gameObject());

    // Stretched to fill its parent, so the edges take their lengths from that parent's size.
    GameObject& ring = widgets.Node("Focus Ring", root.transform(), WidgetFactory::Stretched());
    const float out = RING_MARGIN, t = RING_THICKNESS;
    struct Edge {
        const char* name;
        WidgetFactory::Layout layout;
    };
    // Each edge is anchored to one side and pivots on its inner border. With a margin of 16 and a
    // thickness of 10, the top edge starts 16 - 10 = 6 above the parent and ends at 16. The 2 *
    // out of extra length carries the edges past the sides, so they meet at the corners.
    const Edge edges[] = {
        {"Focus Ring Top", {{0, 1}, {1, 1}, {0.5f, 0}, {2 * out, t}, {0, out - t}}},
        {"Focus Ring Bottom", {{0, 0}, {1, 0}, {0.5f, 1}, {2 * out, t}, {0, t - out}}},
        {"Focus Ring Left", {{0, 0}, {0, 1}, {1, 0.5f}, {t, 2 * out}, {t - out, 0}}},
        {"Focus Ring Right", {{1, 0}, {1, 1}, {0, 0.5f}, {t, 2 * out}, {out - t, 0}}},
    };
    // Sliced, so the rounded ends keep their shape when an edge stretches.
    for (const Edge& e : edges) widgets.Picture(e.name, ring.transform(), e.layout, style.palette.gold, WidgetFactory::Rounded(16), false)
                                    .SetType(engine::ui::Image::Type::Sliced);
    ring.SetActive(false);
    s.focusRing = Ref(&ring);
    return s;
}

}  // namespace Tarvix::App
