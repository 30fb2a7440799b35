#include "app/scenes/ui/LoadingScreenBuilder.h"

#include "app/scenes/ui/UiPalette.h"
#include "app/scenes/ui/WidgetFactory.h"

namespace Tarvix::App {

using engine::core::GameObject;
using engine::core::Ref;

LoadingScreen LoadingScreenBuilder::Build(engine::core::Scene& scene, engine::core::Transform& parent) {
    WidgetFactory widgets(scene);
    engine::ui::Image& cover = widgets.Picture("Loading Screen", parent, WidgetFactory::Stretched(), UiPalette::BAR);
    engine::core::Transform& body = cover.transform();
    widgets.Label("Title", body, WidgetFactory::At({0.5f, 0.5f}, {900, 220}, {0, 200}), "TARVIX", UiPalette::TITLE_FONT_SIZE,
                  UiPalette::ACCENT);
    engine::ui::Image& track = widgets.Picture("Progress Bar", body, WidgetFactory::At({0.5f, 0.5f}, {760, 60}, {0, -120}),
                                               UiPalette::MUTED, {}, false);
    GameObject& fillArea = widgets.Node("Fill Area", track.transform(), WidgetFactory::Stretched());
    engine::ui::Image& fill = widgets.Picture("Fill", fillArea.transform(), WidgetFactory::Stretched(), UiPalette::ACCENT, {}, false);
    auto& slider = track.gameObject().AddComponent<engine::ui::Slider>();
    slider.SetFillRect(fill.rectTransform());
    slider.SetInteractable(false);
    slider.SetValueWithoutNotify(0.0f);
    return {Ref(&cover.gameObject()), Ref(&slider)};
}

NoConnectionScreen LoadingScreenBuilder::BuildNoConnection(engine::core::Scene& scene, engine::core::Transform& parent) {
    WidgetFactory widgets(scene);
    engine::ui::Image& shade = widgets.Picture("No Connection Screen", parent, WidgetFactory::Stretched(), UiPalette::BACKDROP);
    widgets.Label("Message", shade.transform(), WidgetFactory::At({0.5f, 0.5f}, {900, 300}), "NO CONNECTION\nWaiting for the network...",
                  UiPalette::HEADING_FONT_SIZE, UiPalette::TEXT_LIGHT);
    shade.gameObject().SetActive(false);
    return {Ref(&shade.gameObject())};
}

}  // namespace Tarvix::App
