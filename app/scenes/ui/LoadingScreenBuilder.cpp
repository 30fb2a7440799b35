/*
 * Builds two full-screen covers, one for loading and one for a lost connection, each as a single
 * stretched picture with everything else parented below it. The caller therefore shows or hides a
 * whole screen by switching one object, which is what both methods return. The loading screen is
 * left active and also returns its slider for progress updates, while the connection notice is
 * switched off before it is returned.
 */
#include "app/scenes/ui/LoadingScreenBuilder.h"

#include "app/scenes/ui/WidgetFactory.h"
#include "engine/render/UiAtlas.h"

namespace Tarvix::App {

using engine::core::Ref;

LoadingScreen LoadingScreenBuilder::Build(engine::core::Scene& scene, engine::core::Transform& parent) {
    WidgetFactory widgets(scene);
    const StyleAsset& style = widgets.style();
    engine::ui::Image& cover = widgets.Picture("Loading Screen", parent, WidgetFactory::Stretched(), style.palette.cover);
    engine::core::Transform& body = cover.transform();
    // The glow is centred 70 units below the emblem's centre and is far larger, so it spreads out
    // behind the title as well.
    widgets.Picture("Loading Glow", body, WidgetFactory::At({0.5f, 0.5f}, {1100, 1100}, {0, 260}), {1.0f, 0.7f, 0.35f, 0.22f},
                    {engine::render::UiAtlas::GOD_RAYS, 256, 256}, false);
    engine::ui::Image& emblem = widgets.Picture("Emblem", body, WidgetFactory::At({0.5f, 0.5f}, {300, 300}, {0, 330}), style.palette.accent,
                                                {engine::render::UiAtlas::CIRCLE, 128, 128}, false);
    widgets.Icon("Emblem Bolt", emblem.transform(), WidgetFactory::At({0.5f, 0.5f}, {190, 190}), engine::render::UiAtlas::ENERGY,
                 style.palette.textLight);
    // The column is placed by offsets from the screen's centre: the emblem covers 180 to 480, the
    // title -50 to 170, the bar -178 to -122 and the caption -275 to -205. Making one taller means
    // moving its neighbours.
    widgets.Label("Title", body, WidgetFactory::At({0.5f, 0.5f}, {900, 220}, {0, 60}), "TARVIX", style.fontSizes.title + 20,
                  style.palette.gold);
    engine::ui::Slider& slider = widgets.Bar("Progress Bar", body, WidgetFactory::At({0.5f, 0.5f}, {760, 56}, {0, -150}),
                                             style.palette.bar, style.palette.accent);
    widgets.Label("Loading Caption", body, WidgetFactory::At({0.5f, 0.5f}, {760, 70}, {0, -240}), LOADING_TEXT, style.fontSizes.caption,
                  style.palette.muted);
    // The order follows the struct's fields: the screen object, then the slider.
    return {Ref(&cover.gameObject()), Ref(&slider)};
}

NoConnectionScreen LoadingScreenBuilder::BuildNoConnection(engine::core::Scene& scene, engine::core::Transform& parent) {
    WidgetFactory widgets(scene);
    const StyleAsset& style = widgets.style();
    engine::ui::Image& shade = widgets.Picture("No Connection Screen", parent, WidgetFactory::Stretched(), style.palette.backdrop);
    engine::ui::Image& panel = widgets.Panel("Notice", shade.transform(), WidgetFactory::At({0.5f, 0.5f}, {900, 620}), style.palette.panel);
    engine::ui::Image& badge = widgets.Picture("Notice Badge", panel.transform(), WidgetFactory::At({0.5f, 1.0f}, {220, 220}, {0, -150}),
                                               style.palette.danger, {engine::render::UiAtlas::CIRCLE, 128, 128}, false);
    widgets.Icon("Notice Icon", badge.transform(), WidgetFactory::At({0.5f, 0.5f}, {130, 130}), engine::render::UiAtlas::CLOSE,
                 style.palette.textLight);
    // Measured from the panel's bottom, the text box covers 30 to 330; the badge hangs from the
    // top and ends at 360 of the 620, which leaves 30 between them.
    widgets.Label("Message", panel.transform(), WidgetFactory::At({0.5f, 0.0f}, {820, 300}, {0, 180}), NO_CONNECTION_TEXT,
                  style.fontSizes.body + 8, style.palette.textDark);
    // Switching off the shade is enough, as the panel, badge and text are its children.
    shade.gameObject().SetActive(false);
    return {Ref(&shade.gameObject())};
}

}  // namespace Tarvix::App
