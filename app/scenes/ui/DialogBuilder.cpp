#include "app/scenes/ui/DialogBuilder.h"

#include "app/scenes/ui/UiPalette.h"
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
                                               UiPalette::BACKDROP);
    auto& group = shade.gameObject().AddComponent<engine::ui::CanvasGroup>();
    shade.gameObject().SetActive(false);
    engine::ui::Image& panel = widgets.Picture("Dialog Panel", root.transform(),
                                               WidgetFactory::At({0.5f, 0.5f}, {900, 760}), UiPalette::WINDOW);
    engine::core::Transform& body = panel.transform();
    auto& view = root.AddComponent<Kestrune::Dialog::View::DialogView>();
    view.dialogBackground = Ref(&group);
    view.dialogPanel = Ref(&panel.gameObject());
    view.titleText = Ref(&widgets.Label("Title", body, WidgetFactory::At({0.5f, 1.0f}, {820, 120}, {0, -100}), "",
                                        UiPalette::HEADING_FONT_SIZE, UiPalette::TEXT_DARK));
    view.messageText = Ref(&widgets.Label("Message", body, WidgetFactory::At({0.5f, 0.5f}, {820, 240}, {0, 40}), "", 44,
                                          UiPalette::TEXT_DARK, false));
    auto confirm = widgets.Button("Confirm Button", body, WidgetFactory::At({0.5f, 0.0f}, {360, 160}, {-200, 140}), "",
                                  UiPalette::ACCENT, UiPalette::TEXT_LIGHT, UiPalette::BUTTON_FONT_SIZE);
    auto cancel = widgets.Button("Cancel Button", body, WidgetFactory::At({0.5f, 0.0f}, {360, 160}, {200, 140}), "",
                                 UiPalette::MUTED, UiPalette::TEXT_LIGHT, UiPalette::BUTTON_FONT_SIZE);
    view.confirmButton = Ref(&confirm.button);
    view.cancelButton = Ref(&cancel.button);
    view.confirmButtonText = Ref(&confirm.label);
    view.cancelButtonText = Ref(&cancel.label);
    panel.gameObject().SetActive(false);
    root.SetActive(true);
    return {Ref(&root), Ref(&view)};
}

}  // namespace Tarvix::App
