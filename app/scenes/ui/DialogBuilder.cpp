#include "app/scenes/ui/DialogBuilder.h"

#include "app/scenes/ui/WidgetFactory.h"
#include "engine/ui/CanvasGroup.h"

namespace Tarvix::App {

using engine::core::GameObject;
using engine::core::Ref;

DialogScreen DialogBuilder::Build(engine::core::Scene& scene, engine::core::Transform& parent) {
    WidgetFactory widgets(scene);
    GameObject& root = widgets.Node("Dialog", parent, WidgetFactory::Stretched());
    root.SetActive(false);
    engine::ui::Image& shade = widgets.Picture("Dialog Background", root.transform(), WidgetFactory::Stretched(),
                                               widgets.style().palette.backdrop);
    auto& group = shade.gameObject().AddComponent<engine::ui::CanvasGroup>();
    shade.gameObject().SetActive(false);
    engine::ui::Image& panel = widgets.Picture("Dialog Panel", root.transform(),
                                               WidgetFactory::At({0.5f, 0.5f}, {900, 760}), widgets.style().palette.panel);
    engine::core::Transform& body = panel.transform();
    auto& view = root.AddComponent<Kestrune::Dialog::View::DialogView>();
    view.dialogBackground = Ref(&group);
    view.dialogPanel = Ref(&panel.gameObject());
    view.titleText = Ref(&widgets.Label("Title", body, WidgetFactory::At({0.5f, 1.0f}, {820, 120}, {0, -100}), "",
                                        widgets.style().fontSizes.heading, widgets.style().palette.textDark));
    view.messageText = Ref(&widgets.Label("Message", body, WidgetFactory::At({0.5f, 0.5f}, {820, 240}, {0, 40}), "", 44,
                                          widgets.style().palette.textDark, false));
    auto confirm = widgets.Button("Confirm Button", body, WidgetFactory::At({0.5f, 0.0f}, {360, 160}, {-200, 140}), "",
                                  widgets.style().palette.accent, widgets.style().palette.textLight, widgets.style().fontSizes.button);
    auto cancel = widgets.Button("Cancel Button", body, WidgetFactory::At({0.5f, 0.0f}, {360, 160}, {200, 140}), "",
                                 widgets.style().palette.muted, widgets.style().palette.textLight, widgets.style().fontSizes.button);
    view.confirmButton = Ref(&confirm.button);
    view.cancelButton = Ref(&cancel.button);
    view.confirmButtonText = Ref(&confirm.label);
    view.cancelButtonText = Ref(&cancel.label);
    panel.gameObject().SetActive(false);
    root.SetActive(true);
    return {Ref(&root), Ref(&view)};
}

}  // namespace Tarvix::App
