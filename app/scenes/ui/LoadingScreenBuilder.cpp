#include "app/scenes/ui/LoadingScreenBuilder.h"

#include "app/scenes/ui/WidgetFactory.h"

namespace Tarvix::App {

using engine::core::GameObject;
using engine::core::Ref;

LoadingScreen LoadingScreenBuilder::Build(engine::core::Scene& scene, engine::core::Transform& parent) {
    WidgetFactory widgets(scene);
    engine::ui::Image& cover = widgets.Picture("Loading Screen", parent, WidgetFactory::Stretched(), widgets.style().palette.bar);
    engine::core::Transform& body = cover.transform();
    widgets.Label("Title", body, WidgetFactory::At({0.5f, 0.5f}, {900, 220}, {0, 200}), "TARVIX", widgets.style().fontSizes.title,
                  widgets.style().palette.accent);
    engine::ui::Image& track = widgets.Picture("Progress Bar", body, WidgetFactory::At({0.5f, 0.5f}, {760, 60}, {0, -120}),
                                               widgets.style().palette.muted, {}, false);
    GameObject& fillArea = widgets.Node("Fill Area", track.transform(), WidgetFactory::Stretched());
    engine::ui::Image& fill = widgets.Picture("Fill", fillArea.transform(), WidgetFactory::Stretched(), widgets.style().palette.accent, {}, false);
    auto& slider = track.gameObject().AddComponent<engine::ui::Slider>();
    slider.SetFillRect(fill.rectTransform());
    slider.SetInteractable(false);
    slider.SetValueWithoutNotify(0.0f);
    return {Ref(&cover.gameObject()), Ref(&slider)};
}

NoConnectionScreen LoadingScreenBuilder::BuildNoConnection(engine::core::Scene& scene, engine::core::Transform& parent) {
    WidgetFactory widgets(scene);
    engine::ui::Image& shade = widgets.Picture("No Connection Screen", parent, WidgetFactory::Stretched(), widgets.style().palette.backdrop);
    widgets.Label("Message", shade.transform(), WidgetFactory::At({0.5f, 0.5f}, {900, 300}), "NO CONNECTION\nWaiting for the network...",
                  widgets.style().fontSizes.heading, widgets.style().palette.textLight);
    shade.gameObject().SetActive(false);
    return {Ref(&shade.gameObject())};
}

}  // namespace Tarvix::App
